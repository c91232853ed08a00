// The services of a program run as tests want them: scripted dialogs, a frozen clock, a fixed
// random number, an environment of their own whose temporary folder (TMPDIR) is the test's
// own, and a network, browser and process start that only record what they were asked.
#pragma once

#include "platform/dialogs.h"
#include "platform/network.h"
#include "platform/processes.h"
#include "platform/services.h"
#include "platform/web_browser.h"
#include "run/program.h"
#include "support/doubles.h"
#include "support/test_folder.h"

namespace quorvane::testing {

struct ServiceDoubles {
    // The program's work files go to the test's own temporary folder, never to the shared one.
    ServiceDoubles() { environment.variables["TMPDIR"] = temp.path().string(); }

    // The services, with `otherNetwork` (a real client, say) in place of the recording one.
    run::Services Services(platform::Network* otherNetwork = nullptr) {
        return {dialogs, clock,    random, environment, otherNetwork ? *otherNetwork : network,
                browser, processes};
    }

    TestFolder temp{"tmp"};
    ScriptedDialogs dialogs;
    ManualClock clock;
    FixedRandom random{4242};
    MapEnvironment environment;
    RecordingNetwork network;
    RecordingWebBrowser browser;
    RecordingProcessStarter processes;
};

}  // namespace quorvane::testing
