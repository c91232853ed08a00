/*
 * Starts a run. StartProgram picks the folders, builds the services and the Program, and calls
 * RunProgram. RunProgram reads or creates the preferences, checks the game's three files, loads
 * the catalogue, builds the main window and enters the event loop. The run ends by a ProgramEnded
 * throw that RunProgram catches, returning its exit code. NetworkForTheRun, made before the try,
 * winds the request queues down on the way out.
 */
#include "shell/startup.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "discovery/discovery.h"
#include "discovery/setup_window.h"
#include "gameconfig/read_config.h"
#include "net/usage_reports.h"
#include "platform/curl_network.h"
#include "platform/files.h"
#include "platform/gui_application.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_processes.h"
#include "platform/qt_web_browser.h"
#include "platform/services.h"
#include "presets/preset_store.h"
#include "run/program_folders.h"
#include "shell/event_loop.h"
#include "shell/game_file_changes.h"
#include "shell/messages.h"
#include "ui/main_window.h"
#include "ui/settings_list.h"

namespace quorvane::shell {

namespace {

// The preset that keeps the game's files as they were before the program first touched them.
constexpr const char* kFirstTimeBackup = "First-time backup";

// Discovery, the setup window when needed, the executable, and a new QRZprefs.ini with the
// first-run values and a backup of the game's files. Read-only mode when it cannot be created.
void RunFirstRun(run::Program& program, platform::Toolkit& toolkit,
                 const discovery::SetupWindowHook& atSetupWindow) {
    const discovery::HintSets hints = discovery::DiscoverConfigFiles(program);
    // If discovery left any file missing, the user is sent to the setup window; otherwise the OK
    // report is sent.
    if (program.state.AnyConfigMissing()) {
        discovery::RunSetupWindow(program, toolkit, atSetupWindow);
    } else {
        net::SendUsageReport(program, "OK");
    }
    discovery::FindGameExecutable(program, hints);
    if (program.prefs.gamePath.empty()) net::SendUsageReport(program, "PPFAIL");

    // If the file cannot be created, no first-run values are written and no backup preset is made.
    // The warning is the only sign of read-only mode.
    if (!program.prefsFile.Create(program.Native(run::kPrefsFileName))) {
        program.services.dialogs.ShowMessage(ReadOnlyModeMessage());
        return;
    }
    // FirstRunPrefs replaces every field, so the config paths and gamePath found above are passed
    // back in. The id is drawn by Between(0, 999999).
    program.prefs = run::FirstRunPrefs(program.prefs.config, program.prefs.gamePath,
                                       program.services.random.Between(0, 999999));
    WriteProgramPrefs(program.prefsFile, program.prefs);
    presets::SavePreset(program, kFirstTimeBackup);
}

void LoadCatalogue(run::Program& program) {
    // Without the category index the run ends here, before any window is built.
    if (!catalogue::LoadCategoryIndex(program.catalogue, program.catalogueDir)) {
        program.services.dialogs.ShowMessage(CategoryIndexMissingMessage());
        run::EndProgram(program);
    }
}

// While the run lasts, a finished network request wakes the event loop. When the run ends, by
// whatever way, the update check is dropped and the reports still queued get kLastReportsTime;
// no request outlives the run.
class NetworkForTheRun {
public:
    NetworkForTheRun(run::Program& program, platform::Toolkit& toolkit) : program_(program) {
        auto wake = [&toolkit] { toolkit.PostEventFromAnyThread({platform::EventKind::Network}); };
        program.reports.SetWake(wake);
        program.updateChecks.SetWake(wake);
    }
    ~NetworkForTheRun() {
        // The update check is given no time past now, while the queued reports get
        // kLastReportsTime more. The wakes are cleared afterwards, so a request that finishes
        // later posts no event.
        const auto now = platform::GiveUpTime::Clock::now();
        program_.updateChecks.Finish(now);
        program_.reports.Finish(now + kLastReportsTime);
        program_.updateChecks.SetWake(nullptr);
        program_.reports.SetWake(nullptr);
        program_.state.updateCheckRunning = false;
    }
    NetworkForTheRun(const NetworkForTheRun&) = delete;
    NetworkForTheRun& operator=(const NetworkForTheRun&) = delete;

private:
    run::Program& program_;
};

}  // namespace

void CheckConfigFiles(run::Program& program) {
    auto& missing = program.state.configMissing;
    missing = {0, 0, 0};
    program.state.prefsLoaded = 1;
    auto absent = [&](int slot) {
        return !platform::QueryPath(program.Native(program.prefs.config[slot])).Present();
    };
    missing[0] = absent(1) ? 1 : 0;
    missing[1] = absent(2) ? 1 : 0;
    // Slot 3 counts as missing only when its file is absent and either its path is longer than 16
    // characters or slot 1 or slot 2 is missing. Example: an absent "Fallout_default.ini" (19
    // characters) gives 1. An absent path of 16 characters or fewer, with slots 1 and 2 present,
    // gives 0.
    const bool longPath = program.prefs.config[3].size() > 16;
    missing[2] = (absent(3) && (longPath || missing[0] == 1 || missing[1] == 1)) ? 1 : 0;
}

int RunProgram(run::Program& program, platform::Toolkit& toolkit, const LoopStartHook& atLoopStart,
               const discovery::SetupWindowHook& atSetupWindow) {
    // This is built before the try, so its destructor runs however the function is left, including
    // the return from the catch.
    const NetworkForTheRun network(program, toolkit);
    try {
        program.state = run::StartupState{};
        program.state.programVersion = kProgramVersion;
        program.prefs.config = run::GameConfigSet{};
        program.prefs.gamePath.clear();

        // A missing preferences file means a first run. In either case the set is then read, and
        // LoadProgramPrefs closes it.
        if (!program.prefsFile.Open(program.Native(run::kPrefsFileName)))
            RunFirstRun(program, toolkit, atSetupWindow);
        run::LoadProgramPrefs(program.prefsFile, program.prefs);
        CheckConfigFiles(program);
        // Files still missing after loading open the setup window, a second time on a first run
        // where setup already ran. The located paths are then saved.
        if (program.state.AnyConfigMissing()) {
            discovery::RunSetupWindow(program, toolkit, atSetupWindow);
            run::SaveProgramPrefs(program);  // the paths the user located
        }

        LoadCatalogue(program);
        Windows windows(toolkit);
        ui::MainWindow& main = windows.main;
        ui::BuildMainWindow(program, main);
        main.desktopSize = toolkit.DesktopSize();
        // One warning for each category file that could not be read; the rest loads.
        const std::vector<int> unreadable =
            catalogue::LoadCategoryFiles(program.catalogue, program.catalogueDir);
        // One message is shown per unreadable file; the files that loaded are still used.
        for (std::size_t i = 0; i < unreadable.size(); ++i) {
            program.services.dialogs.ShowMessage(CategoryFileUnreadableMessage());
        }
        gameconfig::ReadGameConfigSet(program);
        WatchGameFiles(program, windows);
        ui::RefreshSettingsList(program, main, program.catalogue.currentCategory);
        toolkit.SetEnabled(main.applyButton, false);
        toolkit.SetFocus(main.settingsList);
        program.state.runStartTime = program.services.clock.TickMs();
        if (atLoopStart) atLoopStart(windows);
        RunEventLoop(program, windows);
    } catch (const run::ProgramEnded& ended) {
        return ended.exitCode;
    }
}

int StartProgram(int argc, char** argv) {
    platform::GuiApplication application(argc, argv);
    platform::QtDialogs dialogs;
    platform::SystemClock clock;
    platform::SystemRandom random;
    platform::SystemEnvironment environment;
    platform::CurlNetwork network;
    platform::QtWebBrowser browser;
    platform::QtProcessStarter processes;
    // The error is ignored: on failure current_path gives an empty path.
    std::error_code ec;
    const run::ProgramFolders folders = run::ChooseProgramFolders(
        std::filesystem::current_path(ec),
        run::RunningProgramFile().parent_path() / QUORVANE_INSTALLED_CATALOGUE, environment);
    run::Program program(
        run::Services{dialogs, clock, random, environment, network, browser, processes},
        folders.work, folders.catalogue);
    platform::Toolkit toolkit;
    return RunProgram(program, toolkit);
}

}  // namespace quorvane::shell
