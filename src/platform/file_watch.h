// Watching a few files for changes made by other programs, without polling: the system tells
// the toolkit, and a burst of changes (a program writing a file in several steps, or replacing
// it by renaming a new one over it) becomes one call.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace quorvane::platform {

class FileWatch {
public:
    // onChange runs from the toolkit's event handling, `settleMs` after the first change of a
    // burst, and only when one of the watched files really differs from when it was last seen
    // (content, size, replacement, appearing or going).
    explicit FileWatch(std::function<void()> onChange, int settleMs = 200);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // From now on watches these files, and the folders they are in, since other programs often
    // replace a file by renaming another over it. Empty paths are passed over; a file that does
    // not exist yet is noticed when it appears. Replaces what was watched before.
    void Watch(const std::vector<std::filesystem::path>& files);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quorvane::platform
