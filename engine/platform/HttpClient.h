#pragma once
// HttpClient: asynchronous HTTP requests, answered on the main thread.
//
// Depends on: libcurl, engine/base (Log).
//
// send() queues a request and returns at once. One worker thread runs every
// transfer through a libcurl multi handle, so a slow server does not hold up
// the others. Finished transfers wait in a queue until the game calls
// dispatchCompletions() (the Director does, once per frame), which runs each
// completion on the calling thread. Requests and completions are for the main
// thread only.
//
// Safe by default: TLS peers and host names are verified, only http and
// https are fetched (redirects included, at most 3), transfers time out
// (10 s to connect, 30 s in all) and bodies are capped (16 MiB). Breaking a
// limit fails the request with status 0 and an error text.
//
// Lifetime: a completion must not outlive what it touches. Completions are
// std::functions that stay on the main thread and are destroyed there, so a
// completion should hold what it needs: capture a RefPtr to an engine object
// (it stays alive until the completion has run or been dropped) or a handle
// that can tell whether its target is gone, never a bare `this` of an object
// that may be destroyed first. cancelAll() drops every pending completion;
// shutdown() (at exit, before the scene graph goes) also stops the worker.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace eng {

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    /// Limits applied to each request when it is sent.
    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        size_t maxBodyBytes = 16u << 20;
        int maxRedirects = 3;
    };

    /// The game's client. It shuts itself down at process exit; the host should
    /// call shutdown() earlier, while the objects completions hold still exist.
    static HttpClient& getInstance();

    HttpClient();
    explicit HttpClient(const Options& options);  ///< options as in setOptions()
    ~HttpClient();  ///< shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Changes the limits of requests sent from now on. A time-out or cap of 0
    /// or less would mean "unlimited" to libcurl, so it is replaced by the
    /// default with a warning; a negative redirect count means none.
    void setOptions(const Options& options);
    const Options& getOptions() const { return options_; }

    /// Queues `request`; `onDone` (may be empty) runs in a later
    /// dispatchCompletions() with the response. A URL that is not http(s) or a
    /// header line with a line break is refused without any network traffic:
    /// one warning, and the completion gets status 0. After shutdown() the
    /// request is dropped with a warning and nothing runs.
    void send(HttpRequest request, Completion onDone = {});

    /// Runs the completions of every transfer finished so far, in the order
    /// they finished. Completions may send further requests or call cancelAll().
    void dispatchCompletions();

    /// Forgets every request sent so far: queued and running transfers are
    /// abandoned, finished ones are not delivered, and no completion of them
    /// ever runs. The client stays usable.
    void cancelAll();

    /// cancelAll(), then aborts the running transfers and joins the worker
    /// thread; returns promptly. Safe to call more than once.
    void shutdown();

    /// The call log (the host's --log-http): one line when a request is sent,
    ///   http METHOD URL tag=TAG frame=F
    /// and one when its completion runs (dropped ones print nothing),
    ///   http done tag=TAG status=N bytes=N frame=F
    /// on standard output unless a sink is set; F is the frame it happened in
    /// (FrameCounter).
    void setCallLogEnabled(bool enabled) { callLog_ = enabled; }
    bool isCallLogEnabled() const { return callLog_; }
    /// Receives each call-log line (" frame=F" included) without its newline;
    /// an empty sink restores standard output.
    void setCallLogSink(std::function<void(const std::string& line)> sink) { callLogSink_ = std::move(sink); }

private:
    struct Worker;  // the thread, its curl handles and the queues it shares

    void writeCallLog(const std::string& line) const;

    Options options_;
    bool callLog_ = false;
    std::function<void(const std::string&)> callLogSink_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace eng
