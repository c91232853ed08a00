#include "platform/curl_network.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace quorvane::platform {

namespace {

// libcurl, loaded when the first request is made: most starts of the program make none, and
// libcurl with the libraries it pulls in would otherwise load at every start.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    bool ready = false;
};

Curl LoadCurl() {
    Curl curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return curl;
    bool all = true;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        all = all && function != nullptr;
    };
    find(curl.global_init, "curl_global_init");
    find(curl.global_cleanup, "curl_global_cleanup");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_poll, "curl_multi_poll");
    // The library stays loaded for the rest of the program: its global state lives in it.
    curl.ready = all && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return curl;
}

std::once_flag curlLoaded;
Curl curlLibrary;

// libcurl once loaded and set up, or null when it cannot be.
const Curl* TheCurl() {
    std::call_once(curlLoaded, [] { curlLibrary = LoadCurl(); });
    return curlLibrary.ready ? &curlLibrary : nullptr;
}

using SteadyClock = std::chrono::steady_clock;

// What one request has seen so far: the reply header and when each phase began. The phases
// are learnt from libcurl's callbacks; the deadlines are checked by the transfer loop.
class Exchange {
public:
    explicit Exchange(const HttpTimeouts& timeouts) : timeouts_(timeouts) {}

    void Connected() { connectedAt_ = SteadyClock::now(); }
    void RequestSent() {
        if (!sentAt_) sentAt_ = SteadyClock::now();
    }
    // Keeps what fits of one received header line; false once the reply is full.
    bool Received(const char* data, std::size_t size) {
        const std::size_t room = kMaxReplyBytes - reply_.size();
        reply_.append(data, std::min(size, room));
        return size < room;
    }

    // The moment the current phase gives up; none while connecting. Should libcurl never
    // report the request as sent, the send time-out still ends the wait.
    std::optional<SteadyClock::time_point> Deadline() const {
        if (sentAt_) return *sentAt_ + timeouts_.reply;
        if (connectedAt_) return *connectedAt_ + timeouts_.send;
        return std::nullopt;
    }

    const std::string& reply() const { return reply_; }

private:
    HttpTimeouts timeouts_;
    std::optional<SteadyClock::time_point> connectedAt_;
    std::optional<SteadyClock::time_point> sentAt_;
    std::string reply_;
};

int OnConnected(void* exchange, char*, char*, int, int) {
    static_cast<Exchange*>(exchange)->Connected();
    return CURL_PREREQFUNC_OK;
}

int OnDebug(CURL*, curl_infotype type, char*, std::size_t, void* exchange) {
    if (type == CURLINFO_HEADER_OUT) static_cast<Exchange*>(exchange)->RequestSent();
    return 0;
}

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* exchange) {
    // Returning less than was given ends the transfer: nothing past the limit is read.
    return static_cast<Exchange*>(exchange)->Received(data, size * count) ? size * count : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curlLibrary.easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curlLibrary.multi_cleanup(multi); }
};

bool Configure(const Curl& curl, CURL* easy, const std::string& address, Exchange& exchange) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl.easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, address.c_str());
    set(CURLOPT_NOBODY, 1L);  // HEAD
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_PROTOCOLS_STR, "http");
    // Straight to the server, as addressed: a proxy from the environment would change the request.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_PREREQFUNCTION, &OnConnected);
    set(CURLOPT_PREREQDATA, static_cast<void*>(&exchange));
    // The debug hook is how libcurl tells when the request has gone out; nothing is printed.
    set(CURLOPT_DEBUGFUNCTION, &OnDebug);
    set(CURLOPT_DEBUGDATA, static_cast<void*>(&exchange));
    set(CURLOPT_VERBOSE, 1L);
    set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&exchange));
    return ok;
}

// Milliseconds left until `deadline`, at most `longest`; 0 once it has passed.
int MsLeft(SteadyClock::time_point deadline, int longest) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, longest));
}

// Drives the transfer until it ends, its current phase runs out of time or the caller gives up.
// The give-up time may move while the transfer runs, so no wait is longer than a tenth of a
// second.
void RunTransfer(const Curl& curl, CURLM* multi, const Exchange& exchange,
                 const GiveUpTime& giveUp) {
    constexpr int kLongestWaitMs = 100;
    for (int running = 1; running > 0;) {
        if (curl.multi_perform(multi, &running) != CURLM_OK || running == 0) return;
        int waitMs = MsLeft(giveUp.When(), kLongestWaitMs);
        if (auto deadline = exchange.Deadline()) waitMs = MsLeft(*deadline, waitMs);
        if (waitMs == 0) return;
        if (curl.multi_poll(multi, nullptr, 0, waitMs, nullptr) != CURLM_OK) return;
    }
}

}  // namespace

CurlNetwork::CurlNetwork(HttpTimeouts timeouts) : timeouts_(timeouts) {}

CurlNetwork::~CurlNetwork() = default;

bool CurlNetwork::Start() {
    // libcurl itself is loaded by the first request.
    started_ = true;
    return true;
}

std::string CurlNetwork::HeadUntil(const std::string& address, const GiveUpTime& giveUp) {
    if (!started_ || giveUp.Passed()) return {};
    const Curl* curl = TheCurl();
    if (!curl) return {};
    Exchange exchange(timeouts_);
    std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl->multi_init());
    if (!easy || !multi || !Configure(*curl, easy.get(), address, exchange)) return {};
    if (curl->multi_add_handle(multi.get(), easy.get()) != CURLM_OK) return {};
    RunTransfer(*curl, multi.get(), exchange, giveUp);
    curl->multi_remove_handle(multi.get(), easy.get());
    // A reply cut short still counts as what was received; no reply at all is a failure.
    return exchange.reply();
}

}  // namespace quorvane::platform
