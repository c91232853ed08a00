/*
 * Builds a GameFiles from a program run and resolves program paths against its working folder.
 */
#include "gameconfig/game_files.h"

#include "platform/files.h"

namespace quorvane::gameconfig {

GameFiles GameFiles::Of(run::Program& program) {
    // Refers to the run's parts; workDir is copied.
    return {program.catalogue, program.prefs.config, program.workDir, program.services.dialogs,
            program.services.environment};
}

std::filesystem::path GameFiles::Native(std::string_view programPath) const {
    return platform::NativePath(programPath, workDir);
}

}  // namespace quorvane::gameconfig
