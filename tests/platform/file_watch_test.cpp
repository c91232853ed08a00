#include "platform/file_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "support/test_folder.h"

namespace quorvane::platform {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;
using testing::WriteBytes;

// Lets the toolkit handle what the system reported for `ms` milliseconds.
void HandleEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(FileWatch, ReportsEachBurstOfChangesToTheWatchedFilesOnce) {
    TestFolder folder;
    WriteBytes(folder / "Fallout.ini", "[Display]\r\niPlain=3\r\n");
    int calls = 0;
    FileWatch watch([&] { ++calls; }, 50);
    watch.Watch({folder / "Fallout.ini", folder / "FalloutPrefs.ini", {}});

    // Other files in the same folder come and go unnoticed.
    WriteBytes(folder / "Saves/Quicksave.fos", "save");
    WriteBytes(folder / "RendererInfo.txt", "info");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 0);

    // A program that writes the file in several steps: one report.
    WriteBytes(folder / "Fallout.ini", "[Display]\r\n");
    WriteBytes(folder / "Fallout.ini", "[Display]\r\niPlain=4\r\n");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 1);

    // Replaced by renaming, and then changed again: the new file is watched in its turn.
    WriteBytes(folder / "Fallout.ini.new", "[Display]\r\niPlain=5\r\n");
    fs::rename(folder / "Fallout.ini.new", folder / "Fallout.ini");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 2);
    WriteBytes(folder / "Fallout.ini", "[Display]\r\niPlain=6\r\n");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 3);

    // A file that did not exist yet is noticed when it appears.
    WriteBytes(folder / "FalloutPrefs.ini", "[Display]\r\n");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 4);

    // Watching other files drops the old ones.
    fs::create_directory(folder / "other");
    watch.Watch({folder / "other/Fallout.ini"});
    WriteBytes(folder / "Fallout.ini", "[Display]\r\niPlain=7\r\n");
    HandleEventsFor(300);
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace quorvane::platform
