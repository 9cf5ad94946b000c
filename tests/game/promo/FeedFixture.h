#pragma once
// A banner feed against a loopback FeedServer: a fresh writable folder, the
// manager reset to a fresh start, the sample pictures made in memory (each
// size its own dimensions, so a saved file tells which url was fetched), a
// Director with a running scene, and the HTTP call log captured.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FeedServer.h"
#include "core/LocalizationManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "promo/BannerManager.h"
#include "support/TestEnv.h"

namespace tq::test {

/// A PNG of one colour.
inline std::string pngOf(int width, int height, uint8_t shade = 200) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, shade);
    eng::Image image;
    image.initWithRGBA(width, height, rgba.data());
    std::vector<uint8_t> png = image.encodePNG();
    return std::string(png.begin(), png.end());
}

/// Width of the medium sample of picture `index` (badge 0, icons 1-4, featured 5); large is twice as wide.
inline int sampleWidth(int index) {
    return 20 + 2 * index;
}

class FeedFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        writable = makeTempDir("feed") + "/";
        eng::FileUtils::getInstance().setWritablePath(writable);
        eng::Application::getInstance().setCurrentLanguageCode("en");
        eng::Application::getInstance().setHeadless(true);
        LocalizationManager::resetForTesting();
        manager = BannerManager::getInstance();
        manager->resetForTesting();
        manager->platform = "android";
        manager->imageSize = "medium";

        std::vector<std::string> names = FeedServer::samplePictureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            int w = sampleWidth(static_cast<int>(i));
            server.setPicture("medium", names[i], pngOf(w, 16));
            server.setPicture("large", names[i], pngOf(2 * w, 32));
        }
        ASSERT_TRUE(server.start());
        eng::Settings::set("backend", server.baseUrl());

        eng::HttpClient& client = eng::HttpClient::getInstance();
        client.setCallLogEnabled(true);
        client.setCallLogSink([this](const std::string& line) { httpLog.push_back(line); });

        eng::Director::destroyInstance();
        eng::Texture::setContentScaleFactor(1.0f);
        director()->setDesignResolutionSize(eng::Size(1280, 720));
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame();
    }

    void TearDown() override {
        manager->resetForTesting();
        eng::HttpClient& client = eng::HttpClient::getInstance();
        client.setCallLogEnabled(false);
        client.setCallLogSink({});
        server.stop();
        eng::Settings::restoreDefaults();
        eng::Director::destroyInstance();
        eng::TextureCache::getInstance().removeAllTextures();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    /// Frames of the game (each one runs the finished requests' completions).
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    /// Runs frames until `done` holds or the time is up.
    static bool frameUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Runs frames for a while, for things that must not happen.
    static void frameFor(std::chrono::milliseconds span) {
        auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// Every completion of the requests sent so far has run.
    bool allAnswered() const {
        size_t sent = 0, done = 0;
        for (const std::string& line : httpLog) {
            if (line.rfind("http done", 0) == 0)
                ++done;
            else
                ++sent;
        }
        return sent > 0 && sent == done;
    }
    /// Starts the feed and waits until every request it led to has been answered.
    bool loadFeed(const std::string& packageId = "com.example.cars") {
        manager->startLoad(packageId);
        return frameUntil([this] { return allAnswered(); });
    }
    bool allBannersReady() const {
        if (manager->banners.empty()) return false;
        for (size_t i = 0; i < manager->banners.size(); ++i) {
            if (!manager->banners[i]->iconReady || (i == 0 && !manager->banners[i]->sideImageReady))
                return false;
        }
        return true;
    }

    /// The requests sent, in order, as "METHOD URL-PATH tag=TAG" (the call log without the host).
    std::vector<std::string> sentRequests() const {
        std::vector<std::string> out;
        const std::string host = server.baseUrl();
        for (std::string line : httpLog) {
            if (line.rfind("http done", 0) == 0) continue;
            if (size_t at = line.find(host); at != std::string::npos) line.erase(at, host.size());
            if (size_t at = line.find(" frame="); at != std::string::npos) line.erase(at);
            out.push_back(line.substr(5));  // without "http "
        }
        return out;
    }

    /// Width of a saved picture in the writable folder, 0 when missing or not a picture.
    int savedWidth(const std::string& name) const {
        eng::Image image;
        if (!eng::FileUtils::getInstance().isFileExist(writable + name)) return 0;
        return image.initWithFile(writable + name) ? image.getWidth() : 0;
    }

    std::string writable;
    BannerManager* manager = nullptr;
    FeedServer server;
    std::vector<std::string> httpLog;
    eng::Scene* scene = nullptr;
};

}  // namespace tq::test
