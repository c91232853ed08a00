// The program's one event loop for the main window and the windows opened from it.
#pragma once

#include "launcher/settings_window.h"
#include "platform/file_watch.h"
#include "platform/toolkit.h"
#include "presets/presets_window.h"
#include "run/program.h"
#include "ui/main_window.h"

namespace quorvane::shell {

// Every window the event loop serves. The main window lives for the whole run; the windows
// opened from it are added here by the parts that own them.
struct Windows {
    explicit Windows(platform::Toolkit& toolkit)
        : main(toolkit),
          gameFileWatch([&toolkit] { toolkit.PostEvent({platform::EventKind::FilesChanged}); }) {}
    ui::MainWindow main;
    presets::PresetsWindow presets;
    launcher::SettingsWindow settings;
    // The game's three files: a change by another program arrives as a FilesChanged event.
    platform::FileWatch gameFileWatch;
};

// Runs passes until the program ends; never returns normally.
[[noreturn]] void RunEventLoop(run::Program& program, Windows& windows);

// One pass: waits for an event (while a timed update is due, at most until it is due, otherwise
// until the next event), keeps the layout in step with the window's size, dispatches the event,
// runs the smooth re-scaling and the Play button's hover, turns close events into window closes and
// a change of the game's files on disk into reading them again.
void EventLoopPass(run::Program& program, Windows& windows);

// How long a pass may wait: until the settling relayout or the smooth re-scaling falls due
// (0 when one is due now), else for ever (-1).
int PassWaitMs(const ui::MainWindow& main, platform::Size client, std::uint32_t now);

// Routes a control event to the part of the program that owns the control.
void DispatchControlEvent(run::Program& program, Windows& windows, const platform::Event& event);

}  // namespace quorvane::shell
