/*
 * Answers feed, picture and click requests over HTTP from data held in memory. start() registers
 * the routes, binds the port and listens on a thread of its own; the handlers run on httplib's
 * threads while the owner goes on calling the setters and requests(). mutex_ guards the feed, the
 * pictures, the request list and the logger between them, and two atomic flags control the
 * handlers that wait. stop() releases those handlers and joins the thread.
 */
#include "FeedServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// The texts go into the JSON as they are, without escaping, so they must hold no quotes or
// backslashes. An app's position in kApps picks its icon, so a fifth app would need "icon-4.png"
// in samplePictureNames() too.
struct SampleApp {
    int id;
    const char* title;
    const char* subTitle;
    const char* android;
    const char* ios;
};

// Made-up apps of the same maker, in the feed's order.
const SampleApp kApps[] = {
    {101, "Bubble Farm", "Feed the ducks and wash the pigs!", "market://details?id=com.dashvale.bubblefarm",
     "itms-apps://itunes.apple.com/app/id1000000101"},
    {102, "Tiny Train Town", "Lay the tracks and toot the whistle.",
     "market://details?id=com.dashvale.traintown", "itms-apps://itunes.apple.com/app/id1000000102"},
    {103, "Dino Paint", "Colour friendly dinosaurs with magic brushes.",
     "market://details?id=com.dashvale.dinopaint", "itms-apps://itunes.apple.com/app/id1000000103"},
    {104, "Rocket Puzzles", "Build rockets from shapes and fly to the moon.",
     "market://details?id=com.dashvale.rocketpuzzles", "itms-apps://itunes.apple.com/app/id1000000104"},
};

}  // namespace

std::string FeedServer::Request::header(const std::string& name) const {
    // record() copies the headers into a plain multimap, so the lookup is case-sensitive, unlike
    // httplib's own.
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

FeedServer::FeedServer() : server_(std::make_unique<httplib::Server>()) {}

FeedServer::~FeedServer() {
    // Destroying a std::thread that is still joinable ends the process, so the join in stop() has
    // to come first.
    stop();
}

std::string FeedServer::baseUrl() const {
    // Holds a usable port only after start() has succeeded.
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> FeedServer::samplePictureNames() {
    return {"badge.png", "icon-0.png", "icon-1.png", "icon-2.png", "icon-3.png", "featured.png"};
}

std::string FeedServer::sampleFeed() const {
    // Must not lock mutex_: the feed handler calls this while holding it, and a std::mutex cannot
    // be locked twice by one thread.
    const std::string pictures = baseUrl() + "/pictures/";
    auto image = [&](const std::string& name) {
        return R"({"medium":")" + pictures + "medium/" + name + R"(","large":")" + pictures + "large/" +
               name + R"("})";
    };
    std::ostringstream out;
    out << R"({"badge":{"image":)" << image("badge.png") << R"(},"banners":[)";
    for (size_t i = 0; i < std::size(kApps); ++i) {
        const SampleApp& app = kApps[i];
        // The comma goes before each app but the first, as JSON allows none after the last.
        if (i) out << ",";
        out << R"({"id":)" << app.id << R"(,"title":")" << app.title << R"(","sub_title":")" << app.subTitle
            << R"(","link_android":")" << app.android << R"(","link_ios":")" << app.ios << R"(","icon":)"
            << image("icon-" + std::to_string(i) + ".png");
        if (i == 0) out << R"(,"side_image":)" << image("featured.png");
        out << "}";
    }
    out << "]}";
    return out.str();
}

void FeedServer::setFeed(std::string body, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A separate flag rather than a test for an empty feed_, so that a test can serve an empty
    // body.
    customFeed_ = true;
    feed_ = std::move(body);
    feedStatus_ = status;
}

void FeedServer::setHangingPicture(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting handlers read this name again on each turn, so changing it lets go of the requests
    // for the former picture.
    hangingPicture_ = name;
}

void FeedServer::setPicture(const std::string& size, const std::string& name, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The key has the form "medium/badge.png", which the picture handler builds again from the two
    // parts of the path.
    pictures_[size + "/" + name] = std::move(bytes);
}

bool FeedServer::loadPictures(const std::string& size, const std::string& folder) {
    for (const std::string& name : samplePictureNames()) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        if (!in) return false;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // setPicture() takes the lock itself, so it must not be held here. Pictures stored before
        // a missing one stay in place.
        setPicture(size, name, bytes.str());
    }
    return true;
}

std::vector<FeedServer::Request> FeedServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void FeedServer::setRequestLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard<std::mutex> lock(mutex_);
    logger_ = std::move(logger);
}

void FeedServer::record(const httplib::Request& req) {
    std::function<void(const std::string&)> logger;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(
            {req.method, req.path, req.body,
             std::multimap<std::string, std::string>(req.headers.begin(), req.headers.end())});
        // The logger is copied under the lock and called after its release, so it may call
        // requests() or a setter without a deadlock. Handlers on several threads can call it at
        // once.
        logger = logger_;
    }
    if (logger) logger(req.method + " " + req.path);
}

bool FeedServer::start(const std::string& host, int port) {
    httplib::Server& s = *server_;
    // One request per connection, so idle keep-alive connections never tie up the worker threads.
    s.set_keep_alive_max_count(1);
    s.Get(R"(/api/bundles/([^/]*)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        // Recorded before the wait, so a test can see that a request arrived even while it gets no
        // answer.
        record(req);
        while (hang_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Locked only after the wait; a handler that held the mutex while hanging would block the
        // setters and requests().
        std::lock_guard<std::mutex> lock(mutex_);
        res.status = customFeed_ ? feedStatus_ : 200;
        res.set_content(customFeed_ ? feed_ : sampleFeed(), "application/json");
    });
    s.Get(R"(/pictures/(medium|large)/([A-Za-z0-9._-]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
              record(req);
              // Takes the lock for each look and drops it before the sleep, which leaves
              // setHangingPicture() free to change the name.
              auto hangs = [&] {
                  std::lock_guard<std::mutex> lock(mutex_);
                  return hangingPicture_ == std::string(req.matches[2]);
              };
              while (hangs() && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              std::lock_guard<std::mutex> lock(mutex_);
              auto it = pictures_.find(std::string(req.matches[1]) + "/" + std::string(req.matches[2]));
              if (it == pictures_.end()) {
                  res.status = 404;
                  return;
              }
              res.set_content(it->second, "image/png");
          });
    auto ok = [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_content("{}", "application/json");
    };
    s.Post(R"(/api/bundles/([^/]*)/([^/]+)/click)", ok);
    s.Post(R"(/api/bundles/([^/]*)/([^/]+)/banner-click/(\d+))", ok);
    s.Post(R"(/api/bundles/([^/]*)/([^/]+)/event)", ok);

    // Port 0 yields the port the system picked, any other yields itself, and a failed bind yields
    // -1. Binding before the thread starts means baseUrl() is right as soon as start() returns.
    port_ = port == 0 ? s.bind_to_any_port(host) : (s.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) return false;
    // start() then waits until the server is running, because httplib's stop() has no effect
    // before that and the join in stop() would not return.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FeedServer::stop() {
    // Set before the join, since a handler still in its waiting loop would keep the server's
    // threads from finishing.
    stopping_ = true;
    // After a failed start() or an earlier stop() there is no thread to join, so a further call
    // does nothing more.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}
