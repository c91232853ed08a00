// Figures for the parts of the main window, each against a baseline measured in the same run:
//   quorvane_ui_bench [seconds of idle measurement, default 10]
// - idle CPU of the event loop next to a plain 1 ms poll;
// - one relayout, and decoding and smoothly scaling a 1920x1080 JPEG for a 413x232 picture.
// The whole program's start-up, memory and CPU against a one-label Qt program, in a real X
// server, are bench/window's.
#include <unistd.h>
#include <QImage>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "platform/gui_application.h"
#include "platform/network.h"
#include "platform/processes.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "platform/web_browser.h"
#include "shell/event_loop.h"
#include "shell/startup.h"
#include "support/program_run.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace fs = std::filesystem;
using namespace quorvane;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

using Run = bench::ProgramRun<testing::RecordingNetwork>;
using bench::PrepareFolder;

// Runs the program's own loop for `seconds` while nobody touches the window.
double IdleLoopCpu(run::Program& program, shell::Windows& windows, double seconds) {
    for (int i = 0; i < 20; ++i) {  // settle: first layout and the smooth picture
        windows.main.toolkit.PostEvent({platform::EventKind::Other});
        shell::EventLoopPass(program, windows);
        ::usleep(10000);
    }
    bool stop = false;
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
        stop = true;
        windows.main.toolkit.PostEvent({platform::EventKind::Other});
    });
    const double before = CpuSeconds();
    while (!stop) shell::EventLoopPass(program, windows);
    return CpuSeconds() - before;
}

// The same window polled every millisecond, with the per-pass work of size and mouse tracking.
double PollingCpu(ui::MainWindow& main, double seconds) {
    const double before = CpuSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        main.toolkit.WaitEvent(1);
        const platform::Size client = main.toolkit.ClientSize(main.window);
        main.measures = ui::MeasureLayout(client.width, client.height);
        ui::UpdatePlayHover(main, main.toolkit.MousePosition(main.window));
    }
    return CpuSeconds() - before;
}

void MeasureWindowWork(run::Program& program, shell::Windows& windows, double idleSeconds) {
    ui::MainWindow& main = windows.main;
    const double loop = IdleLoopCpu(program, windows, idleSeconds);
    const double poll = PollingCpu(main, idleSeconds);
    std::printf(
        "idle CPU over %.0f s: event loop %.3f%% of a core, 1 ms poll %.3f%% (ratio %.3f)\n",
        idleSeconds, 100 * loop / idleSeconds, 100 * poll / idleSeconds,
        poll > 0 ? loop / poll : 0.0);

    // One relayout, alternating between two sizes so that every call moves every control.
    const int rounds = 400;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        main.measures = ui::MeasureLayout(i % 2 ? 1200 : 1192, i % 2 ? 800 : 792);
        ui::RelayoutMainWindow(program, main);
    }
    std::printf("relayout: %.3f ms each\n", Ms(Clock::now() - start) / rounds);
}

void MeasurePicture() {
    QImage big(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    const fs::path file =
        fs::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()) + ".jpg");
    big.save(QString::fromStdString(file.string()), "JPG", 90);
    const int rounds = 20;
    auto timed = [&](auto&& work) {
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) work();
        return Ms(Clock::now() - start) / rounds;
    };
    platform::Picture reduced;
    const double fullDecode = timed([&] { platform::LoadPicture(file, {0, 0}); });
    const double scaledDecode =
        timed([&] { reduced = platform::LoadPicture(file, ui::kLargestPictureSize); });
    const double smooth =
        timed([&] { platform::ScalePicture(reduced, 413, 232, platform::Scaling::Smooth); });
    const double fast =
        timed([&] { platform::ScalePicture(reduced, 413, 232, platform::Scaling::Fast); });
    std::printf(
        "1920x1080 JPEG: full decode %.2f ms, DCT-reduced decode (%dx%d) %.2f ms (ratio %.2f)\n",
        fullDecode, reduced.Width(), reduced.Height(), scaledDecode, scaledDecode / fullDecode);
    std::printf("scaling to 413x232: smooth %.2f ms, fast %.2f ms\n", smooth, fast);
    fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double idleSeconds = argc >= 2 ? std::atof(argv[1]) : 10.0;

    const fs::path folder = PrepareFolder();
    {
        platform::GuiApplication application(argc, argv);
        Run run(folder);
        shell::RunProgram(run.program, run.toolkit, [&](shell::Windows& windows) {
            MeasureWindowWork(run.program, windows, idleSeconds);
            MeasurePicture();
            windows.main.toolkit.PostEvent({platform::EventKind::Close, windows.main.window});
        });
    }
    fs::remove_all(folder);
    return 0;
}
