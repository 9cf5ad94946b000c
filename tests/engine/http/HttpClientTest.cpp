/*
 * Runs the HTTP client against a loopback server inside the test process, so requests, redirects,
 * time-outs and TLS go through real sockets. The server answers on its own threads and records
 * what it received; the client transfers in the background and holds finished results until
 * dispatchCompletions is called. Tests therefore send, pump completions on their own thread, and
 * then look at the collected responses and the server's records. The two sides finish
 * independently, so waits are bounded by deadlines instead of assuming an order.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FrameCounter.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "support/TestEnv.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// What the loopback server saw of one request.
struct Received {
    std::string method, path, body;
    // A plain multimap compares names case-sensitively, so lookups also check that header names
    // arrive spelled as they were sent.
    std::multimap<std::string, std::string> headers;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One request per connection: idle keep-alive connections would tie up
        // the server's few worker threads while more requests wait.
        server_.set_keep_alive_max_count(1);
        // Called on the server's worker threads, so the record is added under the mutex that the
        // test thread takes when it reads.
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back({req.method, req.path, req.body,
                                 std::multimap<std::string, std::string>(req.headers.begin(), req.headers.end())});
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        // Holds its answer until a test sets release_, or for 10 s at most so that a failing test
        // cannot hang for good. The arrival counter lets a test wait until the request is really
        // in flight.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowArrived_;
            auto until = Clock::now() + 10s;
            while (!release_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
            res.set_content("finally", "text/plain");
        });
        server_.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // Sends its body in pieces of up to 256 bytes without announcing a length, so the client
        // can find out that a body is too large only while it arrives.
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<size_t>(256, total - offset), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        // Redirects to the next lower number until 0: /hops/3 takes three redirects and four
        // requests to land.
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0) res.set_content("landed", "text/plain");
            else res.set_redirect("/hops/" + std::to_string(left - 1));
        });
        server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            // The port is read when a request arrives, so it does not matter that it is still
            // unknown when the handler is registered.
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/file");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server is stopped, hence a thread of its own.
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // The client stops first, so no new request arrives while the server goes down. Setting
        // release_ must come before the join: a handler still waiting in /slow would otherwise
        // hold it up for as long as 10 s.
        client_.shutdown();
        release_ = true;
        server_.stop();
        serverThread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void get(const std::string& path, const std::string& tag) {
        client_.send(HttpRequest(HttpRequest::Method::Get, url(path), tag), collect());
    }
    // The completion writes to the fixture, so it must not run after the fixture is gone; the
    // shutdown in TearDown sees to that.
    HttpClient::Completion collect() {
        return [this](const HttpResponse& r) { responses_.push_back(r); };
    }

    // Dispatches completions, as the frame loop would, until `count` have run.
    bool pumpUntil(size_t count, std::chrono::milliseconds limit = 10s) {
        auto until = Clock::now() + limit;
        while (responses_.size() < count && Clock::now() < until) {
            client_.dispatchCompletions();
            std::this_thread::sleep_for(2ms);
        }
        return responses_.size() >= count;
    }
    // Pumps for the whole span, whatever arrives. Meant for checks that something does not happen,
    // where there is no count to wait for.
    void pumpFor(std::chrono::milliseconds span) {
        auto until = Clock::now() + span;
        while (Clock::now() < until) {
            client_.dispatchCompletions();
            std::this_thread::sleep_for(2ms);
        }
    }
    // Looks a response up by tag because responses may arrive in another order than they were
    // sent. The pointer is into the vector and is good until that next changes.
    const HttpResponse* byTag(const std::string& tag) const {
        for (const auto& r : responses_)
            if (r.getTag() == tag) return &r;
        return nullptr;
    }
    size_t requestsReceived() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_.size();
    }
    // The server's logger records a request after its response has gone out,
    // so the client can hold the response before the record exists: wait for it.
    Received lastReceived() {
        auto until = Clock::now() + 5s;
        while (requestsReceived() <= receivedBefore_ && Clock::now() < until) std::this_thread::sleep_for(1ms);
        std::lock_guard<std::mutex> lock(mutex_);
        // An empty record after a time-out lets the comparisons in the test fail instead of
        // reading from an empty vector.
        return received_.empty() ? Received{} : received_.back();
    }
    void waitForSlowRequest() {
        auto until = Clock::now() + 5s;
        while (slowArrived_ == 0 && Clock::now() < until) std::this_thread::sleep_for(1ms);
        ASSERT_GT(slowArrived_, 0);
    }

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;
    // These two are atomic because the test thread and the server's handler threads both use them
    // without taking the mutex.
    std::atomic<bool> release_{false};
    std::atomic<int> slowArrived_{0};
    std::mutex mutex_;
    std::vector<Received> received_;
    // Requests recorded before the one lastReceived() waits for.
    size_t receivedBefore_ = 0;

    HttpClient client_;
    // Filled by completions, which run inside dispatchCompletions on the test thread, so it needs
    // no lock.
    std::vector<HttpResponse> responses_;
};

TEST_F(HttpClientTest, StatusesAndBodiesArriveWithTheirTags) {
    // All three are sent before any is pumped, so the tag is what pairs a response with its
    // request.
    for (int status : {200, 404, 500}) get("/status/" + std::to_string(status), "T" + std::to_string(status));
    ASSERT_TRUE(pumpUntil(3));
    for (int status : {200, 404, 500}) {
        const HttpResponse* r = byTag("T" + std::to_string(status));
        ASSERT_NE(r, nullptr) << status;
        EXPECT_EQ(r->getStatusCode(), status);
        EXPECT_EQ(r->getBody(), "status " + std::to_string(status));
        EXPECT_EQ(r->getError(), "");
        // A 404 or 500 is a completed exchange: it has a status, a body and no error text, yet
        // does not count as a success.
        EXPECT_EQ(r->succeeded(), status == 200);
        EXPECT_EQ(r->getRequest().getUrl(), url("/status/" + std::to_string(status)));
    }
}

TEST_F(HttpClientTest, HeadersAndBodiesAreSentExactly) {
    std::string binary;
    // Steps of 7 run through all 256 byte values, zero and line breaks included, so a body treated
    // as text or cut at a zero byte would show.
    for (int i = 0; i < 100'000; ++i) binary.push_back(static_cast<char>(i * 7));
    struct Case {
        const char* name;
        HttpRequest::Method method;
        std::vector<std::string> headers;
        std::string body;
    } cases[] = {
        {"feed", HttpRequest::Method::Get, {"Content-Language:en"}, ""},
        {"click", HttpRequest::Method::Post, {}, ""},
        {"event",
         HttpRequest::Method::Post,
         {"Content-Type: application/json; charset=utf-8"},
         R"({"event":"LevelPlay","properties":{"level":"1 - Cake"}})"},
        {"binary", HttpRequest::Method::Post, {"Content-Type: application/octet-stream", "X-Probe: a b  c"}, binary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responses_.clear();
        HttpRequest request(c.method, url(c.method == HttpRequest::Method::Get ? "/status/200" : "/echo"), c.name);
        request.setHeaders(c.headers);
        request.setBody(c.body);
        // Taken before the send, so that lastReceived waits for this request's record and does not
        // return the one from the previous case.
        receivedBefore_ = requestsReceived();
        client_.send(request, collect());
        ASSERT_TRUE(pumpUntil(1));
        EXPECT_EQ(responses_[0].getStatusCode(), 200);
        Received got = lastReceived();
        EXPECT_EQ(got.method, c.method == HttpRequest::Method::Get ? "GET" : "POST");
        EXPECT_EQ(got.body, c.body);
        // libcurl can add this header to large posts and then wait for the server's go-ahead
        // before it sends the body.
        EXPECT_EQ(got.headers.count("Expect"), 0u) << "no 100-continue round trip";
        for (const std::string& line : c.headers) {
            auto colon = line.find(':');
            std::string value = line.substr(colon + 1);
            // Spaces after the colon are not part of the value, so both "Content-Language:en" and
            // "Content-Type: application/json" compare correctly. Inner spaces, as in "a b  c",
            // must survive.
            value.erase(0, value.find_first_not_of(' '));
            auto it = got.headers.find(line.substr(0, colon));
            ASSERT_NE(it, got.headers.end()) << line;
            EXPECT_EQ(it->second, value);
        }
        if (c.method == HttpRequest::Method::Post) {
            EXPECT_EQ(responses_[0].getBody(), c.body) << "response bytes come back unchanged";
            // The first post has no body and must still announce a length of 0.
            auto length = got.headers.find("Content-Length");
            ASSERT_NE(length, got.headers.end());
            EXPECT_EQ(length->second, std::to_string(c.body.size()));
        }
    }
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldUpTheOthers) {
    get("/slow", "slow");
    // Without this wait the quick requests could overtake the slow one before it occupies
    // anything, and the test would show nothing.
    waitForSlowRequest();
    for (int i = 0; i < 20; ++i) get("/status/200", "quick-" + std::to_string(i));
    ASSERT_TRUE(pumpUntil(20));
    EXPECT_EQ(byTag("slow"), nullptr);
    // Twenty different tags show that each quick request was answered once, not that some were
    // answered twice.
    std::set<std::string> tags;
    for (const auto& r : responses_) tags.insert(r.getTag());
    EXPECT_EQ(tags.size(), 20u);

    release_ = true;
    ASSERT_TRUE(pumpUntil(21));
    EXPECT_EQ(byTag("slow")->getBody(), "finally");
}

TEST_F(HttpClientTest, FailuresGiveStatusZeroAndAnError) {
    // A port nobody listens on: bound, then closed.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one; getsockname then tells which it was, and
    // closing the socket leaves nobody there to answer.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    close(probe);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    struct Case {
        std::string url;
        std::vector<std::string> headers;
        // A count of 0 shows that the request was turned down before reaching the server. For
        // /to-ftp the first request goes out and the redirect to another scheme is refused. For
        // /hops/4 the server sees 4, 3, 2 and 1, and the fourth redirect is not followed.
        size_t serverHits;  // requests the loopback server should see
    } cases[] = {
        {refused, {}, 0},
        {"ftp://127.0.0.1:" + std::to_string(port_) + "/file", {}, 0},
        {"file:///etc/passwd", {}, 0},
        {"", {}, 0},
        {"127.0.0.1:" + std::to_string(port_) + "/status/200", {}, 0},  // no scheme: curl would guess one
        {url("/status/200"), {"X-Evil: a\r\nX-Injected: b"}, 0},
        {url("/to-ftp"), {}, 1},
        {url("/hops/4"), {}, 4},  // one more redirect than allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        responses_.clear();
        size_t before = requestsReceived();
        HttpRequest request(HttpRequest::Method::Get, c.url, "failing");
        // The header case with a line break would put a second header on the wire if sent as it
        // stands; the request has to fail as a whole.
        request.setHeaders(c.headers);
        client_.send(request, collect());
        ASSERT_TRUE(pumpUntil(1));
        EXPECT_EQ(responses_[0].getStatusCode(), 0);
        EXPECT_EQ(responses_[0].getTag(), "failing");
        EXPECT_EQ(responses_[0].getBody(), "");
        EXPECT_NE(responses_[0].getError(), "");
        // The server's logger records a request only after its response has gone
        // out, so the client can be done before the last hit is counted.
        const auto until = Clock::now() + 2s;
        while (requestsReceived() - before < c.serverHits && Clock::now() < until)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(requestsReceived() - before, c.serverHits);
    }

    responses_.clear();
    get("/hops/3", "three-hops");
    // Exactly three redirects are still followed, which fixes the limit from the other side of the
    // /hops/4 case.
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(responses_[0].getStatusCode(), 200);
    EXPECT_EQ(responses_[0].getBody(), "landed");
}

TEST_F(HttpClientTest, SlowServerHitsTheTimeOut) {
    HttpClient::Options options;
    // Far below the 10 s for which /slow holds its answer, so the client's limit has to end the
    // request.
    options.totalTimeout = 300ms;
    client_.setOptions(options);
    auto started = Clock::now();
    get("/slow", "slow");
    ASSERT_TRUE(pumpUntil(1));
    // Ending well before those 10 s shows that the time-out did it and not the server's late
    // answer.
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_EQ(responses_[0].getStatusCode(), 0);
    EXPECT_NE(responses_[0].getError().find("timed out"), std::string::npos) << responses_[0].getError();
}

TEST_F(HttpClientTest, LimitsCannotBeSwitchedOff) {
    HttpClient::Options unlimited;
    unlimited.connectTimeout = 0ms;  // 0 means "no limit" to libcurl
    unlimited.totalTimeout = -5ms;
    unlimited.maxBodyBytes = 0;
    // To libcurl -1 means unlimited redirects; here it becomes 0, so not even one is followed.
    unlimited.maxRedirects = -1;
    client_.setOptions(unlimited);
    // Zero or negative times and a zero body cap are replaced by 10 s, 30 s and 16 MiB rather than
    // passed on.
    EXPECT_EQ(client_.getOptions().connectTimeout, 10s);
    EXPECT_EQ(client_.getOptions().totalTimeout, 30s);
    EXPECT_EQ(client_.getOptions().maxBodyBytes, 16u << 20);
    EXPECT_EQ(client_.getOptions().maxRedirects, 0);
    get("/hops/1", "one-hop");
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(responses_[0].getStatusCode(), 0);
}

TEST_F(HttpClientTest, BodiesOverTheCapFail) {
    HttpClient::Options options;
    options.maxBodyBytes = 1000;
    client_.setOptions(options);
    struct Case {
        std::string path;
        // The cap is inclusive: 1000 bytes pass and 1001 fail. The chunked body of 5000 goes over
        // it with its fourth piece, at 4 * 256 = 1024 bytes.
        int status;
    } cases[] = {{"/big/1000", 200}, {"/big/1001", 0}, {"/chunked/1000", 200}, {"/chunked/5000", 0}};
    for (const Case& c : cases) get(c.path, c.path);
    ASSERT_TRUE(pumpUntil(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse* r = byTag(c.path);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getStatusCode(), c.status);
        // A body over the cap is dropped completely; the caller does not get the first 1000 bytes.
        EXPECT_EQ(r->getBody().size(), c.status ? 1000u : 0u);
        if (!c.status) {
            EXPECT_NE(r->getError().find("larger than 1000"), std::string::npos) << r->getError();
        }
    }
}

TEST_F(HttpClientTest, CancelAllDropsEveryPendingCompletionAndTheirCaptures) {
    struct Target : eng::Ref {};
    // The new object starts with one reference and the RefPtr adds a second, so the release below
    // leaves exactly 1. The counts further down build on that.
    eng::RefPtr<Target> target(new Target);
    target->release();  // the RefPtr holds the only reference
    int ran = 0;
    // Holds a second reference through its capture, and each copy handed to send holds one more.
    // The reference count therefore tells how many completions the client still keeps.
    auto touch = [&ran, target](const HttpResponse&) { ++ran; };

    // The three sends are caught in different states: this one finished but not dispatched, the
    // next in flight, the last turned down because of its scheme. None has run its completion yet,
    // because nothing has pumped.
    client_.send(HttpRequest(HttpRequest::Method::Get, url("/status/200"), "finished"), touch);
    auto until = Clock::now() + 5s;
    while (requestsReceived() < 1 && Clock::now() < until) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);  // finished on the worker, not yet dispatched
    client_.send(HttpRequest(HttpRequest::Method::Get, url("/slow"), "running"), touch);
    waitForSlowRequest();
    client_.send(HttpRequest(HttpRequest::Method::Get, "ftp://x/", "refused"), touch);
    EXPECT_EQ(target->getReferenceCount(), 5u);  // ours, `touch`'s and one per pending completion

    client_.cancelAll();
    EXPECT_EQ(target->getReferenceCount(), 2u) << "captures are released at once, on this thread";
    // Lets the cancelled transfer get its answer after all; pumping must still run nothing.
    release_ = true;
    pumpFor(300ms);
    EXPECT_EQ(ran, 0);

    // A completion that cancels drops the rest of its own batch; the client stays usable.
    release_ = false;
    // All three are meant to be finished before the first dispatch. The first completion then
    // cancels while two others wait behind it.
    for (int i = 0; i < 3; ++i) {
        client_.send(HttpRequest(HttpRequest::Method::Get, url("/status/200"), "batch"),
                     [&](const HttpResponse&) {
                         ++ran;
                         client_.cancelAll();
                     });
    }
    // Five records are due by now: the first status request, /slow and these three. The ftp
    // request did not reach the server.
    until = Clock::now() + 5s;
    while (requestsReceived() < 5 && Clock::now() < until) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);
    pumpFor(100ms);
    EXPECT_EQ(ran, 1);
    get("/status/200", "after");
    // The completions above did not write to responses_, so it is still empty and one new response
    // is enough.
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(responses_[0].getTag(), "after");
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightReturnsPromptlyAndRunsNothing) {
    get("/slow", "slow");
    waitForSlowRequest();
    auto started = Clock::now();
    // Must break off the running transfer, since waiting for it would take as long as the server
    // holds its answer.
    client_.shutdown();
    EXPECT_LT(Clock::now() - started, 2s) << "the server holds the answer for 10 s";
    // A second shutdown is allowed, and TearDown adds a third. A request sent afterwards gets no
    // completion at all, not even a failed one.
    client_.shutdown();
    get("/status/200", "after-shutdown");
    pumpFor(100ms);
    EXPECT_TRUE(responses_.empty());
}

TEST_F(HttpClientTest, CallLogWritesOneLineOnSendAndOneOnCompletion) {
    std::vector<std::string> lines;
    client_.setCallLogEnabled(true);
    client_.setCallLogSink([&](const std::string& line) { lines.push_back(line); });
    eng::FrameCounter::set(5);
    get("/status/404", "BundleLoad");
    HttpRequest post(HttpRequest::Method::Post, url("/echo"), "EventLevel");
    post.setBody("12345");
    client_.send(post, collect());
    eng::FrameCounter::set(6);  // completions run in a later frame
    ASSERT_TRUE(pumpUntil(2));
    eng::FrameCounter::set(0);
    ASSERT_EQ(lines.size(), 4u);
    // The sends write their lines in calling order, so these two can be compared by position.
    EXPECT_EQ(lines[0], "http GET " + url("/status/404") + " tag=BundleLoad frame=5");
    EXPECT_EQ(lines[1], "http POST " + url("/echo") + " tag=EventLevel frame=5");
    // The two transfers may finish in either order, so their lines are compared as a set. The
    // sizes are those of the response bodies: "status 404" has 10 bytes and the echoed "12345" has
    // 5.
    std::set<std::string> done(lines.begin() + 2, lines.end());
    EXPECT_EQ(done, (std::set<std::string>{"http done tag=BundleLoad status=404 bytes=10 frame=6",
                                           "http done tag=EventLevel status=200 bytes=5 frame=6"}));

    // Without a sink the lines go to standard output. Capturing has to start before the send,
    // because the first line is written there and then.
    client_.setCallLogSink(nullptr);
    testing::internal::CaptureStdout();
    client_.send(HttpRequest(HttpRequest::Method::Get, "gopher://x", "Badge"), collect());
    // Two responses are already collected, so the third is the one waited for. A refused scheme
    // gets both log lines as well, with status 0.
    ASSERT_TRUE(pumpUntil(3));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "http GET gopher://x tag=Badge frame=0\nhttp done tag=Badge status=0 bytes=0 frame=0\n");
}

// A certificate for 127.0.0.1 that no authority signed.
void writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    // Key and certificate belong to this function and are freed at its end; the name fetched below
    // is part of the certificate and is not freed separately.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for an hour, so the dates are no reason to reject it.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Naming the subject as its own issuer and signing with its own key is what makes the
    // certificate self-signed. Signing comes last because the signature covers the fields set
    // before it.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* f = std::fopen(keyPath.c_str(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    f = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(HttpClientTls, UnverifiedServerIsRefusedBeforeAnyRequest) {
    std::string dir = tq::test::makeTempDir("tls");
    writeSelfSignedCertificate(dir + "/cert.pem", dir + "/key.pem");
    httplib::SSLServer server((dir + "/cert.pem").c_str(), (dir + "/key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    // Counted on a server thread and read by the test. It must stay 0: the connection has to fail
    // in the handshake, before the request with its path and headers is sent.
    std::atomic<int> served{0};
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known here for the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    HttpClient client;
    std::vector<HttpResponse> responses;
    client.send(HttpRequest(HttpRequest::Method::Get, "https://127.0.0.1:" + std::to_string(port) + "/", "tls"),
                [&](const HttpResponse& r) { responses.push_back(r); });
    auto until = Clock::now() + 10s;
    while (responses.empty() && Clock::now() < until) {
        client.dispatchCompletions();
        std::this_thread::sleep_for(2ms);
    }
    // Same order as in the fixture: the client goes first, then the server, then its thread, so
    // the asserts below cannot leave a running thread behind.
    client.shutdown();
    server.stop();
    thread.join();

    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].getStatusCode(), 0);
    EXPECT_EQ(responses[0].getBody(), "");
    // The error has to name the certificate; a server that could not be reached would also give
    // status 0 and an empty body.
    EXPECT_NE(responses[0].getError().find("certificate"), std::string::npos) << responses[0].getError();
    EXPECT_EQ(served, 0);
}

}  // namespace
