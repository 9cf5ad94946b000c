#pragma once
// Shared pieces of the action suites: a fresh Director per test, nodes that
// run their actions at once, and frame stepping on the virtual clock.
#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace tq::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::destroyInstance(); }
    void TearDown() override { eng::Director::destroyInstance(); }

    eng::ActionManager& manager() { return *eng::Director::getInstance()->getActionManager(); }

    /// A node that counts as on screen, so what it runs is not paused.
    eng::Node* runningNode(eng::Vec2 position = eng::Vec2::ZERO) {
        eng::Node* node = eng::Node::create();
        node->setPosition(position);
        node->onEnter();
        return node;
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) manager().update(dt);
    }
};

}  // namespace tq::test
