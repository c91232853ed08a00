#include "shell/event_loop.h"

#include <algorithm>

#include "net/usage_reports.h"
#include "shell/game_file_changes.h"
#include "ui/layout.h"
#include "ui/main_window.h"

namespace quorvane::shell {

namespace {

constexpr int kLayoutStep = 8;            // pixels of size change that relayout at once
constexpr std::uint32_t kSettleMs = 150;  // a smaller change waits this long after the last step
constexpr std::uint32_t kSmoothDelayMs = 80;

bool SizeDiffers(const ui::MainWindow& main, platform::Size client) {
    return client.width != main.laidOutWidth || client.height != main.laidOutHeight;
}

void TrackSize(run::Program& program, ui::MainWindow& main) {
    const platform::Size client = main.toolkit.ClientSize(main.window);
    main.measures = ui::MeasureLayout(client.width, client.height);
    const std::uint32_t now = program.services.clock.TickMs();
    // The picture of a relayout that scaled it fast is scaled smoothly once no step has come
    // for a while, so that continuous resizing pays only for fast scaling.
    const auto relayout = [&] {
        if (ui::RelayoutMainWindow(program, main)) {
            main.smoothArmedAt = now;
            main.smoothPending = true;
        }
    };
    if (client.width / kLayoutStep != main.laidOutWidth / kLayoutStep ||
        client.height / kLayoutStep != main.laidOutHeight / kLayoutStep) {
        main.lastStepRelayoutAt = now;
        relayout();
    } else if (SizeDiffers(main, client) && now - main.lastStepRelayoutAt > kSettleMs) {
        relayout();
    }
}

void SmoothPictureWhenSettled(run::Program& program, ui::MainWindow& main) {
    if (main.smoothPending &&
        program.services.clock.TickMs() - main.smoothArmedAt > kSmoothDelayMs) {
        main.smoothPending = false;
        ui::ShowScaledPicture(main, platform::Scaling::Smooth);
    }
}

// Closing the main window ends the program: the window goes at once, then the exit report is
// queued. The windows opened from the main window go with it, so nothing is left on screen
// while the last reports get their few seconds (RunProgram).
[[noreturn]] void ExitFromMainWindow(run::Program& program, Windows& windows) {
    ui::MainWindow& main = windows.main;
    if (windows.presets.window != 0) presets::ClosePresetsWindow(main.toolkit, windows.presets);
    if (windows.settings.window != 0) launcher::OnSettingsCancel(main.toolkit, windows.settings);
    main.toolkit.CloseWindow(main.window);
    net::SendExitReport(program, program.state.gamesStarted);
    run::EndProgram(program);
}

}  // namespace

int PassWaitMs(const ui::MainWindow& main, platform::Size client, std::uint32_t now) {
    // Each timed update is due once more than its delay has passed since it was armed.
    const auto remaining = [now](std::uint32_t since, std::uint32_t delay) {
        const std::uint32_t elapsed = now - since;
        return elapsed > delay ? 0 : static_cast<int>(delay + 1 - elapsed);
    };
    int wait = -1;
    if (main.smoothPending) wait = remaining(main.smoothArmedAt, kSmoothDelayMs);
    if (SizeDiffers(main, client)) {
        const int settle = remaining(main.lastStepRelayoutAt, kSettleMs);
        wait = wait < 0 ? settle : std::min(wait, settle);
    }
    return wait;
}

void EventLoopPass(run::Program& program, Windows& windows) {
    ui::MainWindow& main = windows.main;
    platform::Toolkit& tk = main.toolkit;
    const platform::Event event =
        tk.WaitEvent(PassWaitMs(main, tk.ClientSize(main.window), program.services.clock.TickMs()));
    TrackSize(program, main);
    if (event.kind == platform::EventKind::Control) DispatchControlEvent(program, windows, event);
    if (event.kind == platform::EventKind::FilesChanged) OnGameFilesChanged(program, windows);
    if (event.kind == platform::EventKind::Network) {
        program.reports.DeliverResults();
        program.updateChecks.DeliverResults();
    }
    SmoothPictureWhenSettled(program, main);
    ui::UpdatePlayHover(main, tk.MousePosition(main.window));
    if (event.kind == platform::EventKind::Close && event.window == main.window) {
        ExitFromMainWindow(program, windows);
    }
    // The presets window's close box closes it; nothing is asked or saved.
    if (event.kind == platform::EventKind::Close && windows.presets.window != 0 &&
        event.window == windows.presets.window) {
        presets::ClosePresetsWindow(tk, windows.presets);
    }
    // The settings window's close box acts as its Cancel.
    if (event.kind == platform::EventKind::Close && windows.settings.window != 0 &&
        event.window == windows.settings.window) {
        launcher::OnSettingsCancel(tk, windows.settings);
    }
}

void RunEventLoop(run::Program& program, Windows& windows) {
    // A new size is laid out as it arrives, so that the window is drawn once per size, with the
    // controls in their places, rather than first as it was and again after the pass.
    ui::MainWindow& main = windows.main;
    main.toolkit.OnResizeWhileWaiting(main.window, [&program, &main] { TrackSize(program, main); });
    for (;;) EventLoopPass(program, windows);
}

}  // namespace quorvane::shell
