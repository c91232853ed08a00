/*
 * Tells the watch's owner when a watched file really changed, by pairing the toolkit's file and
 * folder signals with a stamp comparison. Each signal only starts a single-shot settle timer; when
 * it fires, the files and folders are watched again and a fresh stamp of every file is compared
 * with the last one, calling onChange only on a difference. Watch resets everything: the pending
 * timer, the watched paths, the file list and the stamps taken as the new starting point.
 */
#include "platform/file_watch.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdint>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace quorvane::platform {

namespace {

// What tells one state of a file from another. The change time and the file number also catch
// a replacement that keeps size and modification time (a copy that preserves times).
struct Stamp {
    // A default stamp, with present false, stands for a file that cannot be looked at, so
    // appearing and going also count as differences.
    bool present = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    std::uintmax_t fileNumber = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& file) {
#ifndef _WIN32
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    const auto nanoseconds = [](const timespec& t) {
        // For example 2 seconds and 5 nanoseconds give 2000000005.
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return {true, static_cast<std::uintmax_t>(info.st_size), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim), static_cast<std::uintmax_t>(info.st_ino)};
#else
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return {};
    const auto modified = fs::last_write_time(file, ec).time_since_epoch().count();
    // Here the change time and file number stay 0, so only size and modification time tell states
    // apart.
    return {true, size, static_cast<std::int64_t>(modified), 0, 0};
#endif
}

QString ToQPath(const fs::path& path) { return QFile::decodeName(path.string().c_str()); }

}  // namespace

struct FileWatch::State {
    std::function<void()> onChange;
    QFileSystemWatcher watcher;
    QTimer settle;
    std::vector<fs::path> files;
    std::vector<Stamp> stamps;

    // A file replaced or removed loses its watch; it is watched again once it is back.
    void WatchAgain() {
        QStringList watched = watcher.files() + watcher.directories();
        const auto add = [&](const fs::path& path) {
            std::error_code ec;
            const QString name = ToQPath(path);
            if (watched.contains(name) || !fs::exists(path, ec)) return;
            watcher.addPath(name);
            watched.append(name);
        };
        for (const fs::path& file : files) {
            add(file);
            // The folder is watched too, which also notices a file that did not exist when it
            // appears.
            add(file.parent_path());
        }
    }

    void Settled() {
        WatchAgain();
        bool differs = false;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Stamp now = StampOf(files[i]);
            // The loop goes on after a difference so that every stamp is brought up to date.
            differs = differs || now != stamps[i];
            stamps[i] = now;
        }
        if (differs && onChange) onChange();
    }

    void Noticed() {
        // Later changes do not restart the timer, so the call comes settleMs after the first
        // change.
        if (!settle.isActive()) settle.start();
    }
};

FileWatch::FileWatch(std::function<void()> onChange, int settleMs)
    : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.onChange = std::move(onChange);
    state.settle.setSingleShot(true);
    state.settle.setInterval(settleMs);
    QObject::connect(&state.settle, &QTimer::timeout, [&state] { state.Settled(); });
    QObject::connect(&state.watcher, &QFileSystemWatcher::fileChanged,
                     [&state] { state.Noticed(); });
    QObject::connect(&state.watcher, &QFileSystemWatcher::directoryChanged,
                     [&state] { state.Noticed(); });
}

FileWatch::~FileWatch() = default;

void FileWatch::Watch(const std::vector<fs::path>& files) {
    State& state = *state_;
    // Stopping keeps a change to the old files from being compared against the new ones.
    state.settle.stop();
    const QStringList watched = state.watcher.files() + state.watcher.directories();
    if (!watched.isEmpty()) state.watcher.removePaths(watched);
    state.files.clear();
    for (const fs::path& file : files) {
        if (!file.empty()) {
            // A bare name gets "./" so that its folder is "." and not empty; "a.ini" becomes
            // "./a.ini".
            state.files.push_back(file.has_parent_path() ? file : fs::path(".") / file);
        }
    }
    state.stamps.clear();
    for (const fs::path& file : state.files) state.stamps.push_back(StampOf(file));
    state.WatchAgain();
}

}  // namespace quorvane::platform
