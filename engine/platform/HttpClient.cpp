/*
 * Carries HTTP requests from the main thread to one libcurl worker thread and brings the results
 * back. send() files the completion under a serial number and queues a job; the loop in run()
 * turns the job into a transfer, and finish() hands the outcome to deliver(), which fills
 * `finished`. dispatchCompletions() empties that queue and uses the serial to find each
 * completion. Refused requests enter the same queue, so they are answered in the same way. On
 * shutdown the worker must be joined before the multi handle is freed.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/FrameCounter.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "http";
constexpr int kIdleWaitMs = 1000;  // the worker wakes on curl_multi_wakeup anyway

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Why the request may not go out, or "" when it may.
std::string refusalOf(const HttpRequest& request) {
    const std::string& url = request.getUrl();
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        return "only http and https URLs are fetched";
    }
    // Header lines go out as given, so a break inside one would put further lines into the request
    // head.
    for (const std::string& line : request.getHeaders()) {
        if (line.find_first_of("\r\n") != std::string::npos) return "a header line holds a line break";
    }
    return {};
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) ENG_LOGE(kTag, "libcurl failed to start");
    });
}

}  // namespace

// Threads: `incoming`, `finished`, `stopping` and `generation` are shared and
// guarded by `mutex`; `completions` and `nextSerial` belong to the main thread;
// the worker alone touches curl after start-up. A request carries the
// generation it was sent in; cancelAll() starts a new generation, and work of
// an older one is dropped wherever it is found.
struct HttpClient::Worker {
    struct Job {
        uint64_t serial;
        uint64_t generation;
        HttpRequest request;
        Options options;
    };
    // Carries the serial instead of the completion, so the std::function itself never reaches the
    // worker thread.
    struct Done {
        uint64_t serial;
        uint64_t generation;
        HttpResponse response;
    };
    // One request in progress, with what its curl handle points into: the POST body, the header
    // list, the error buffer and the write target. Curl keeps these addresses, so a Transfer lives
    // in a unique_ptr and must not move or change its request while the handle is in use.
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool overflow = false;
        char error[CURL_ERROR_SIZE] = {};
        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }
    };

    std::mutex mutex;
    std::vector<Job> incoming;
    std::vector<Done> finished;
    bool stopping = false;
    // Changed under the mutex but also atomic, because run(), send() and dispatchCompletions()
    // read it without taking the lock.
    std::atomic<uint64_t> generation{0};

    CURLM* multi = nullptr;
    std::thread thread;
    bool shutDown = false;

    std::unordered_map<uint64_t, Completion> completions;
    uint64_t nextSerial = 1;

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        if (!multi) ENG_LOGE(kTag, "cannot create a libcurl multi handle; requests will fail");
    }
    ~Worker() {
        if (multi) curl_multi_cleanup(multi);
    }

    // curl_multi_wakeup() may be called from another thread. If the worker is busy at that moment,
    // its next curl_multi_poll() returns at once, so the signal is not lost.
    void wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    // The comparison and the push happen under the lock that cancelAll() holds while it raises the
    // generation. A result therefore either gets in first and is cleared there, or comes late and
    // is dropped here.
    void deliver(Done done) {
        std::lock_guard<std::mutex> lock(mutex);
        if (done.generation == generation.load()) finished.push_back(std::move(done));
    }

    // With a cap of 1000 bytes and 900 stored, a piece of 100 still fits; a piece of 101 would
    // make 1001, so it is not stored and the transfer stops. Curl then reports only a write error,
    // and `overflow` lets finish() name the real cause.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->job.options.maxBodyBytes) {
            t->overflow = true;
            return 0;  // anything but n makes curl abort the transfer
        }
        t->body.append(data, n);
        return n;
    }

    // Prepares a handle without any traffic, which begins once run() has added it to the multi
    // handle. If curl gives no handle, `easy` stays null and the caller must check for that.
    std::unique_ptr<Transfer> start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        const HttpRequest& r = t->job.request;
        const Options& o = t->job.options;
        CURL* e = t->easy = curl_easy_init();
        if (!e) return t;
        curl_easy_setopt(e, CURLOPT_URL, r.getUrl().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout.count()));
        // Lets curl give up early when the server announces a length over the cap; onBody() counts
        // the bytes that really arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        for (const std::string& line : r.getHeaders()) t->headers = curl_slist_append(t->headers, line.c_str());
        if (r.getMethod() == HttpRequest::Method::Post) {
            // Without this curl holds larger bodies back waiting for "100 Continue".
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // Curl keeps this pointer and does not copy the bytes, so the body must outlive the
            // transfer. Passing the size separately allows zero bytes in it.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.getBody().data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.getBody().size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        return t;
    }

    // Produces the one Done of a transfer that ran to its end. A body cut off by a failure is
    // discarded, so status 0 comes with an empty body and a non-empty error. The request is moved
    // out, which leaves the Transfer fit only for destruction.
    void finish(Transfer& t, CURLcode result) {
        int status = 0;
        std::string error;
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            status = static_cast<int>(code);
        } else if (t.overflow || result == CURLE_FILESIZE_EXCEEDED) {
            error = "response body larger than " + std::to_string(t.job.options.maxBodyBytes) + " bytes";
        } else {
            error = t.error[0] ? t.error : curl_easy_strerror(result);
        }
        if (status == 0) {
            t.body.clear();
            if (error.empty()) error = "no response";
        }
        deliver(Done{t.job.serial, t.job.generation,
                     HttpResponse(std::move(t.job.request), status, std::move(t.body), std::move(error))});
    }

    // Each turn takes the new jobs, drops outdated transfers, starts the jobs, lets curl work,
    // hands over what has finished and then sleeps. `active` owns the transfers and belongs to
    // this thread alone, so it needs no lock.
    void run() {
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                jobs.swap(incoming);
            }
            // Read once, so that both loops below judge by the same number. When cancelAll() has
            // raised it from 0 to 1, transfers and jobs marked 0 are dropped while jobs marked 1
            // run.
            uint64_t current = generation.load();
            for (auto it = active.begin(); it != active.end();) {
                if (it->second->job.generation != current) {
                    curl_multi_remove_handle(multi, it->first);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            for (Job& job : jobs) {
                if (job.generation != current) continue;
                auto t = start(std::move(job));
                if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                    deliver(Done{t->job.serial, t->job.generation,
                                 HttpResponse(std::move(t->job.request), 0, {}, "cannot start the transfer")});
                    continue;
                }
                CURL* easy = t->easy;
                active.emplace(easy, std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied first, because curl_multi_remove_handle() invalidates what `msg` points
                // to.
                CURL* easy = msg->easy_handle;
                CURLcode result = msg->data.result;
                auto it = active.find(easy);
                curl_multi_remove_handle(multi, easy);
                if (it == active.end()) continue;
                finish(*it->second, result);
                active.erase(it);
            }
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        // Each handle has to leave the multi handle before its Transfer destructor cleans it up,
        // which happens when `active` goes out of scope.
        for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(const Options& options) : worker_(std::make_unique<Worker>()) { setOptions(options); }

void HttpClient::setOptions(const Options& options) {
    const Options defaults;
    options_ = options;
    if (options_.connectTimeout.count() <= 0) {
        ENG_LOGW(kTag, "connect time-out must be above 0; using the default");
        options_.connectTimeout = defaults.connectTimeout;
    }
    if (options_.totalTimeout.count() <= 0) {
        ENG_LOGW(kTag, "total time-out must be above 0; using the default");
        options_.totalTimeout = defaults.totalTimeout;
    }
    if (options_.maxBodyBytes == 0) {
        ENG_LOGW(kTag, "body cap must be above 0; using the default");
        options_.maxBodyBytes = defaults.maxBodyBytes;
    }
    if (options_.maxRedirects < 0) options_.maxRedirects = 0;
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::writeCallLog(const std::string& line) const {
    if (!callLog_) return;
    const std::string stamped = line + FrameCounter::logSuffix();
    if (callLogSink_) {
        callLogSink_(stamped);
    } else {
        std::fputs(stamped.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void HttpClient::send(HttpRequest request, Completion onDone) {
    Worker& w = *worker_;
    if (w.shutDown) {
        ENG_LOGW(kTag, "client is shut down; request tag=%s to %s dropped", request.getTag().c_str(),
                 request.getUrl().c_str());
        return;
    }
    writeCallLog(std::string("http ") + request.getMethodName() + " " + request.getUrl() +
                 " tag=" + request.getTag());
    uint64_t serial = w.nextSerial++;
    uint64_t generation = w.generation.load();
    if (onDone) w.completions.emplace(serial, std::move(onDone));
    // A refusal is queued like any other result, so `onDone` does not run inside send().
    std::string refusal = w.multi ? refusalOf(request) : "the client could not start";
    if (!refusal.empty()) {
        ENG_LOGW(kTag, "request tag=%s to '%s' refused: %s", request.getTag().c_str(), request.getUrl().c_str(),
                 refusal.c_str());
        w.deliver(Worker::Done{serial, generation, HttpResponse(std::move(request), 0, {}, refusal)});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.incoming.push_back(Worker::Job{serial, generation, std::move(request), options_});
    }
    // The thread starts with the first accepted request. It can hold a reference to the Worker
    // because ~HttpClient() joins it before `worker_` is destroyed.
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    w.wake();
}

void HttpClient::dispatchCompletions() {
    Worker& w = *worker_;
    std::vector<Worker::Done> batch;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        // Taking the whole queue frees the lock before any completion runs, since a completion may
        // call send() or cancelAll(), which lock it again. Results arriving meanwhile wait for the
        // next call.
        batch.swap(w.finished);
    }
    for (Worker::Done& done : batch) {
        // A completion earlier in this batch may have cancelled the rest.
        if (done.generation != w.generation.load()) continue;
        Completion completion;
        if (auto it = w.completions.find(done.serial); it != w.completions.end()) {
            // Moved out and erased before it runs, because a completion may add to the map or
            // empty it.
            completion = std::move(it->second);
            w.completions.erase(it);
        }
        const HttpResponse& r = done.response;
        if (r.getStatusCode() == 0) {
            ENG_LOGI(kTag, "request tag=%s failed: %s", r.getTag().c_str(), r.getError().c_str());
        }
        writeCallLog("http done tag=" + r.getTag() + " status=" + std::to_string(r.getStatusCode()) +
                     " bytes=" + std::to_string(r.getBody().size()));
        if (completion) completion(r);
    }
}

void HttpClient::cancelAll() {
    Worker& w = *worker_;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        ++w.generation;
        w.incoming.clear();
        w.finished.clear();
    }
    // Destroyed here, on the main thread, together with whatever they hold.
    std::unordered_map<uint64_t, Completion> dropped;
    dropped.swap(w.completions);
    w.wake();
}

void HttpClient::shutdown() {
    Worker& w = *worker_;
    if (w.shutDown) return;
    // Set before cancelAll(), so that a send() made by the destructor of something a completion
    // held is dropped instead of queued.
    w.shutDown = true;
    cancelAll();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.stopping = true;
    }
    w.wake();
    // The worker uses the multi handle until run() returns, so the join has to come before the
    // cleanup below. Without an accepted request there is no thread to join.
    if (w.thread.joinable()) w.thread.join();
    // Closes the cached connections now rather than at process exit.
    if (w.multi) curl_multi_cleanup(std::exchange(w.multi, nullptr));
}

}  // namespace eng
