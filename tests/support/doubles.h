// Stand-ins for the program's services, for the tests, the benchmarks, the fuzz targets and
// the screenshot tool: dialogs answered from a script, a clock that moves only when told, a
// fixed "random" number, an environment of its own, and a network, browser and process start
// that only record what they were asked. Plain C++, no test framework.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/network.h"
#include "platform/processes.h"
#include "platform/services.h"
#include "platform/web_browser.h"

namespace quorvane::testing {

// Records every dialog and answers from queues; an empty queue answers the box's default
// button, or "" for a file dialog.
class ScriptedDialogs : public platform::Dialogs {
public:
    platform::MessageAnswer ShowMessage(const platform::MessageBox& box) override;
    std::string ChooseFileToOpen(const platform::FileDialog& dialog) override;

    std::deque<platform::MessageAnswer> answers;
    std::deque<std::string> chosenFiles;
    std::vector<platform::MessageBox> shownMessages;
    std::vector<platform::FileDialog> shownFileDialogs;
};

class ManualClock : public platform::Clock {
public:
    std::uint32_t TickMs() override { return now; }
    std::uint32_t now = 0;
};

class FixedRandom : public platform::RandomSource {
public:
    explicit FixedRandom(int value) : value(value) {}
    int Between(int low, int high) override {
        return value < low ? low : value > high ? high : value;
    }
    int value;
};

class MapEnvironment : public platform::Environment {
public:
    std::string Get(const std::string& name) override {
        auto it = variables.find(name);
        return it == variables.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> variables;
};

// Records every address asked for and answers each with `reply`.
class RecordingNetwork : public platform::Network {
public:
    bool Start() override { return startSucceeds; }
    std::string HeadUntil(const std::string& address, const platform::GiveUpTime&) override {
        const std::lock_guard lock(mutex_);
        requests.push_back(address);
        return reply;
    }
    // What was asked so far; safe while requests still run on another thread.
    std::vector<std::string> Requests() const {
        const std::lock_guard lock(mutex_);
        return requests;
    }

    bool startSucceeds = true;
    std::string reply = "HTTP/1.1 200 OK\r\n\r\n";
    // Read directly only once no request can be running (the run has ended).
    std::vector<std::string> requests;

private:
    mutable std::mutex mutex_;
};

// Records every address instead of opening it.
class RecordingWebBrowser : public platform::WebBrowser {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// Records every start instead of starting anything, and answers `result`.
class RecordingProcessStarter : public platform::ProcessStarter {
public:
    bool Start(const platform::ProcessStart& start) override {
        started.push_back(start);
        return result;
    }
    std::vector<platform::ProcessStart> started;
    bool result = true;
};

}  // namespace quorvane::testing
