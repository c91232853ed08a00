/*
 * Maps program-spelled paths onto the working or catalogue folder, saves the preferences through
 * the Program's single preferences file, and ends the run by throwing ProgramEnded.
 */
#include "run/program.h"

#include "platform/files.h"

namespace quorvane::run {

std::filesystem::path Program::Native(std::string_view programPath) const {
    return platform::NativePath(programPath, workDir);
}

std::filesystem::path Program::CatalogueFile(std::string_view programPath) const {
    return platform::NativePath(programPath, catalogueDir);
}

std::string Program::OnDisk(std::string_view programPath) const {
    return platform::SpelledOnDisk(programPath, workDir);
}

void SaveProgramPrefs(Program& program) {
    if (!program.prefsFile.Open(program.Native(kPrefsFileName))) return;
    WriteProgramPrefs(program.prefsFile, program.prefs);
    program.prefsFile.Close();
}

// The file is closed before the throw, because nothing after the throw runs here.
void EndProgram(Program& program) {
    program.prefsFile.Close();
    throw ProgramEnded{0};
}

}  // namespace quorvane::run
