/*
 * Runs a check while a folder and the files directly in it cannot be written, then gives the owner
 * write access again. SetModes applies one mode to each regular file directly in the folder and
 * another to the folder itself, ignoring every error. A process that is not root applies the
 * read-only modes and calls the check in place. Under root, permission bits do not bind, so the
 * process forks and the child takes the kNobody user and group before the check, reporting only
 * through its exit status.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace quorvane::testing {

namespace {

// The user and group id the child takes when the tests run as root.
constexpr uid_t kNobody = 65534;

void SetModes(const fs::path& folder, fs::perms folderMode, fs::perms fileMode) {
    std::error_code ec;
    // Only direct entries are visited; subfolders and their files keep their modes.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) fs::permissions(entry.path(), fileMode, ec);
    }
    fs::permissions(folder, folderMode, ec);
}

}  // namespace

bool RunWithoutWriteAccess(const fs::path& folder, const std::function<bool()>& check,
                           FileAccess files) {
    using fs::perms;
    const perms readOnlyFolder = perms::owner_read | perms::owner_exec | perms::group_read |
                                 perms::group_exec | perms::others_read | perms::others_exec;
    // Writable files are writable for everyone, nobody included.
    const perms fileMode = files == FileAccess::Writable
                               ? perms::owner_read | perms::owner_write | perms::group_read |
                                     perms::group_write | perms::others_read | perms::others_write
                               : perms::owner_read | perms::group_read | perms::others_read;
    bool result = false;
    if (::geteuid() != 0) {
        SetModes(folder, readOnlyFolder, fileMode);
        result = check();
    } else {
        // The superuser writes anywhere: the folder stays root's and writable only by root, and
        // the check runs as nobody, who may read but not write.
        SetModes(folder, readOnlyFolder | perms::owner_write, fileMode | perms::owner_write);
        // Buffered output is flushed before forking so parent and child do not both write the same
        // pending text.
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            // Groups and group id must change before the user id: once setuid leaves root, the
            // process may no longer change them.
            bool ok =
                ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
            ok = ok && check();
            // _exit skips stdio's flushing, so the child's output is flushed by hand.
            std::fflush(nullptr);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        // A failed fork (child -1), a child killed by a signal or a nonzero exit all give false.
        result = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0;
    }
    // Restores owner write on the folder and its files, whatever the check did, so the test can
    // write and remove them afterwards.
    SetModes(folder, perms::owner_all | perms::group_read | perms::group_exec,
             perms::owner_read | perms::owner_write);
    return result;
}

}  // namespace quorvane::testing
