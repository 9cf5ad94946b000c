#pragma once
// FeedServer: a stand-in for the maker's backend on the loopback interface.
// It serves a banner feed under "/api/bundles/<platform>/<package id>" (the
// sample feed with a badge and four apps, or any body a test sets), pictures
// under "/pictures/<medium|large>/<name>", and answers the click and event
// POSTs. It records every request it sees. The tests use it in place of the
// network, and the feed_server tool serves the sample for a person.
//
// Depends on: cpp-httplib.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

class FeedServer {
  public:
    struct Request {
        std::string method, path, body;
        std::multimap<std::string, std::string> headers;
        std::string header(const std::string& name) const;
    };

    FeedServer();
    ~FeedServer();  ///< stop()
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    /// Listens on `host`:`port` (0 picks a free port) on a thread of its own.
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>": what the game's backend setting should be.
    std::string baseUrl() const;

    /// The feed with a badge and four apps, its pictures on this server.
    std::string sampleFeed() const;
    /// Replaces the feed's body and status (the sample, 200, until called).
    void setFeed(std::string body, int status = 200);
    /// Feed requests get no answer until stop(): a backend that never answers.
    void setFeedHangs(bool hangs) { hang_ = hangs; }
    /// Requests for the picture `name` (of either size) get no answer until stop(); "" for none.
    void setHangingPicture(const std::string& name);

    /// Serves `bytes` at "/pictures/<size>/<name>".
    void setPicture(const std::string& size, const std::string& name, std::string bytes);
    /// Reads the sample pictures (badge.png, icon-0.png ... icon-3.png,
    /// featured.png) from `folder` for `size`; false when one is missing.
    bool loadPictures(const std::string& size, const std::string& folder);
    /// The names the sample feed asks for.
    static std::vector<std::string> samplePictureNames();

    std::vector<Request> requests() const;
    /// Called with "METHOD PATH" for every request (the tool prints them).
    void setRequestLogger(std::function<void(const std::string&)> logger);

  private:
    void record(const httplib::Request& req);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> hang_{false};
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    bool customFeed_ = false;
    std::string hangingPicture_;
    std::string feed_;
    int feedStatus_ = 200;
    std::map<std::string, std::string> pictures_;
    std::vector<Request> requests_;
    std::function<void(const std::string&)> logger_;
};
