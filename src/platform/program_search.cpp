/*
 * Walks a PATH-style value entry by entry and returns the first candidate that is a regular file
 * this user may execute; on Windows it never finds one.
 */
#include "platform/program_search.h"

#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/files.h"

namespace quorvane::platform {

std::optional<std::filesystem::path> FindProgram(std::string_view name,
                                                 std::string_view searchPath) {
#ifdef _WIN32
    (void)name;
    (void)searchPath;
    return std::nullopt;
#else
    std::size_t start = 0;
    // The "<=" also visits an empty last entry, as in a value ending with ':'. An empty searchPath
    // gives one empty entry, which is skipped as relative.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos) end = searchPath.size();
        const std::filesystem::path folder(std::string(searchPath.substr(start, end - start)));
        start = end + 1;
        if (!folder.is_absolute()) continue;
        const std::filesystem::path candidate = folder / std::string(name);
        if (QueryPath(candidate).kind == PathInfo::Kind::File &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
#endif
}

}  // namespace quorvane::platform
