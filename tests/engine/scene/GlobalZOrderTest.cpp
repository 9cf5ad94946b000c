/*
 * Checks that nodes with a non-zero global z are put off in a collected frame and drawn after the
 * rest of the scene, in rising global order. The tests build the same tree, whose nodes append
 * their names to one log, and compare that log with the expected drawing order. A collected frame
 * is begin(), a visit() of the root, then drain(). The queue is a singleton, so a test that begins
 * a frame has to drain it before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GlobalZOrderQueue.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

/// Records its name when drawn.
class DrawLog : public Node {
  public:
    static DrawLog* make(const char* name, std::vector<std::string>* log, float globalZ = 0) {
        auto* node = createAutoreleased<DrawLog>();
        node->setName(name);
        node->log_ = log;
        node->setGlobalZOrder(globalZ);
        return node;
    }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(getName()); }

  private:
    std::vector<std::string>* log_ = nullptr;
};

// root
//   hud (z 0)
//     icon (global 99999)
//       label (global 999910)
//     badge (global 99999)
//   world (z 5)
//     car
struct Tree {
    std::vector<std::string> log;
    RefPtr<Node> root;
    Tree() {
        root = DrawLog::make("root", &log);
        Node* hud = DrawLog::make("hud", &log);
        // The icon and the badge share a global z, so their order rests on which one visit() meets
        // first.
        Node* icon = DrawLog::make("icon", &log, 99999);
        icon->addChild(DrawLog::make("label", &log, 999910));
        hud->addChild(icon);
        hud->addChild(DrawLog::make("badge", &log, 99999));
        Node* world = DrawLog::make("world", &log);
        world->addChild(DrawLog::make("car", &log));
        root->addChild(hud, 0);
        root->addChild(world, 5);
    }
};

TEST(GlobalZOrder, PutOffNodesDrawAboveTheWholeSceneInGlobalOrder) {
    Tree tree;
    Renderer& renderer = Renderer::getInstance();
    GlobalZOrderQueue& queue = GlobalZOrderQueue::getInstance();
    queue.begin();
    tree.root->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(queue.getPendingCount(), 2u);  // the label is met only when its icon is drawn
    queue.drain(renderer);
    // Drawing the icon during the drain puts off its label, whose 999910 is above the badge's
    // 99999, so the badge still comes first.
    const std::vector<std::string> expected{"root", "hud", "world", "car", "icon", "badge", "label"};
    EXPECT_EQ(tree.log, expected);
    EXPECT_FALSE(queue.isCollecting());
    EXPECT_EQ(queue.getPendingCount(), 0u);
}

TEST(GlobalZOrder, OutsideACollectedFrameNodesDrawInPlace) {
    Tree tree;
    tree.root->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
    const std::vector<std::string> expected{"root", "hud", "icon", "label", "badge", "world", "car"};
    EXPECT_EQ(tree.log, expected);
}

TEST(GlobalZOrder, HiddenNodesAreNotPutOff) {
    Tree tree;
    // Index 0 is the hud, since z 0 sorts before the world's 5. Hiding it takes the icon, label
    // and badge out too.
    tree.root->getChildren()[0]->setVisible(false);
    GlobalZOrderQueue& queue = GlobalZOrderQueue::getInstance();
    queue.begin();
    tree.root->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
    EXPECT_EQ(queue.getPendingCount(), 0u);
    queue.drain(Renderer::getInstance());
    const std::vector<std::string> expected{"root", "world", "car"};
    EXPECT_EQ(tree.log, expected);
}

}  // namespace
