#pragma once
// Shared pieces of the scene suites: a fresh Director per test, a node that
// logs its call-ins, and a renderer that draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace tq::test {

class DirectorFixture : public ::testing::Test {
  protected:
    void SetUp() override { eng::Director::destroyInstance(); }
    void TearDown() override { eng::Director::destroyInstance(); }
    eng::Director* director() { return eng::Director::getInstance(); }
};

/// Appends "<name>:<call-in>" to a shared log for every lifecycle call-in.
template <class Base>
class Logged : public Base {
  public:
    static Logged* create(std::string name, std::vector<std::string>* log) {
        auto* node = eng::createAutoreleased<Logged>();
        node->name = std::move(name);
        node->log = log;
        return node;
    }
    ~Logged() override { add("destroyed"); }
    void onEnter() override {
        Base::onEnter();
        add("enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        add("enterDone");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        add("exitStart");
    }
    void onExit() override {
        Base::onExit();
        add("exit");
    }
    void cleanup() override {
        Base::cleanup();
        add("cleanup");
    }

    std::string name;
    std::vector<std::string>* log = nullptr;

  private:
    void add(const char* what) {
        if (log) log->push_back(name + ":" + what);
    }
};

class NullRenderer : public eng::Renderer {
  public:
    void beginFrame(const eng::Color4F&) override { ++begun; }
    void endFrame() override { ++ended; }
    int begun = 0, ended = 0;
};

}  // namespace tq::test
