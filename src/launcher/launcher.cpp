#include "launcher/launcher.h"

#include <string>

#include "gameconfig/write_config.h"
#include "launcher/game_start.h"
#include "launcher/messages.h"
#include "platform/files.h"
#include "run/program.h"
#include "ui/settings_list.h"

namespace quorvane::launcher {

namespace {

// A game path under five characters counts as never set; a longer one must name something
// that is there, a folder included.
constexpr std::size_t kShortestGamePath = 5;

bool ExecutablePresent(const run::Program& program) {
    const std::string& path = program.prefs.gamePath;
    return path.size() >= kShortestGamePath && platform::QueryPath(program.Native(path)).Present();
}

// Writes the pending changes into the three game files. When the program is about to end
// after the start, the model is left as it is.
void ApplyBeforePlay(run::Program& program, ui::MainWindow& main) {
    const auto unsaved = gameconfig::WriteGameConfigSet(program);
    if (program.prefs.bpExit == 1) return;
    catalogue::CommitValues(program.catalogue, unsaved);
    ui::RefreshSettingsList(program, main, program.catalogue.currentCategory);
}

// Asks for the executable; a readable choice is saved at once and started. Anything else
// leaves the game path empty, so the next Play asks again.
void FindAndStartGame(run::Program& program) {
    auto& dialogs = program.services.dialogs;
    std::string& gamePath = program.prefs.gamePath;
    const platform::MessageBox question = gamePath.size() < kShortestGamePath
                                              ? ExecutableNotFoundQuestion()
                                              : ExecutableMissingQuestion();
    if (dialogs.ShowMessage(question) != platform::MessageAnswer::Yes) return;

    gamePath = program.OnDisk(dialogs.ChooseFileToOpen(FindExecutableDialog()));
    if (!platform::CanOpenForReading(program.Native(gamePath))) {
        gamePath.clear();
        return;
    }
    run::SaveProgramPrefs(program);
    StartGame(program);
}

}  // namespace

bool StartGame(run::Program& program) {
    const std::string& gamePath = program.prefs.gamePath;
    // The folder of a bare file name is the working folder its path is read from.
    const std::string_view folder = FolderPart(gamePath);
    const std::string& settingsFile = program.prefs.config[1];
    const GameStartFacts facts{
        program.Native(gamePath), folder.empty() ? program.workDir : program.Native(folder),
        settingsFile.empty() ? std::filesystem::path() : program.Native(settingsFile)};
    const GameStart start =
        PlanGameStart(facts, program.services.environment, platform::kHostSystem);
    std::string problem = start.missing;
    if (problem.empty() && !program.services.processes.Start(start.process))
        problem = StartFailedText(start.process.program);
    if (problem.empty()) return true;
    program.services.dialogs.ShowMessage(PlayProblem(problem));
    return false;
}

void PlayGame(run::Program& program, ui::MainWindow& main) {
    // The click ends the hover look; the hover state stays, so the hover image returns only
    // once the mouse has left the button and come back.
    main.toolkit.SetPicture(main.playButton, main.playImageNormal);
    if (program.prefs.bpSave == 1) ApplyBeforePlay(program, main);

    if (!ExecutablePresent(program)) {
        // A start after finding the executable neither ends the program nor counts.
        FindAndStartGame(program);
        return;
    }
    // A start that did not happen neither ends the program nor counts.
    if (!StartGame(program)) return;
    if (program.prefs.bpExit == 1) run::EndProgram(program);
    ++program.state.gamesStarted;
}

}  // namespace quorvane::launcher
