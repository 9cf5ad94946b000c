// Layout reader: every built-in class and property from a file, bindings on
// the root and on the owner, custom properties, node-loaded order, game
// classes registered by name, and bad input that still loads the rest or
// gives no tree. Logic only: pictures are decoded on the CPU, no GL context.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

// Gives a sender's tag as text so callback records compare as plain strings. dynamic_cast yields
// null both for a null sender and for one that is not a Node, so either case records "?" and fails
// the comparison instead of crashing.
std::string tagOf(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? std::to_string(node->getTag()) : "?";
}

// A game popup: the document root, taking members, selectors, a control and
// custom properties addressed to it.
class Popup : public Layer,
              public SelectorResolver,
              public MemberVariableAssigner,
              public NodeLoadedListener {
  public:
    // An empty callback is the refusal: the reader logs a selector that gets one from every
    // resolver it asks as resolved by nobody. The target check keeps the popup from answering for
    // a selector addressed to the owner.
    MenuItem::Callback onResolveCCBCCMenuItemSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "playClick") return {};
        // The callback holds a bare this, so it may run only while the popup is alive.
        return [this](Ref* sender) { calls.push_back("playClick:" + tagOf(sender)); };
    }
    ControlHandler onResolveCCBCCControlSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "press") return {};
        // The event type is recorded as its integer value, so the strings expected later
        // ("press:4:0" for began, "press:4:2" for ended) depend on the numbering of
        // TouchEventType.
        return [this](Ref* sender, Button::TouchEventType type) {
            calls.push_back("press:" + tagOf(sender) + ":" + std::to_string(int(type)));
        };
    }
    // Returning true claims the member. Names are matched against a fixed pair, so a binding that
    // goes to the wrong target or carries a wrong name is refused here and shows up in the log
    // instead of as an extra map entry.
    bool onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) override {
        if (target != this || (name != "light" && name != "playMenu")) return false;
        members[name] = node;
        return true;
    }
    // Takes whatever name arrives, unlike the member assigner, so the test can compare the values
    // afterwards. A repeated name would overwrite the earlier value.
    bool onAssignCCBCustomProperty(Ref* target, const std::string& name, const Value& value) override {
        if (target != this) return false;
        custom[name] = value;
        return true;
    }
    void onNodeLoaded(Node*, NodeLoader* loader) override {
        ++loadedCount;
        // A snapshot taken at the moment of notification. The final size of the map could not show
        // whether the bindings came before this call or after it; the saved number can.
        membersAtLoad = members.size();
        loadedBy = loader;
    }

    std::map<std::string, RefPtr<Node>> members;
    ValueMap custom;
    std::vector<std::string> calls;
    // A counter and not a flag, so that a second notification shows as 2.
    int loadedCount = 0;
    size_t membersAtLoad = 0;
    NodeLoader* loadedBy = nullptr;
};

// Overrides creation alone, so the popup's ordinary properties are still applied by what
// LayerLoader inherits or defines.
class PopupLoader : public LayerLoader {
  public:
    Node* createNode() override { return createAutoreleased<Popup>(); }
};

// The object that reads a layout ("owner"): a scene that is not in the file.
class Owner : public Ref, public SelectorResolver, public MemberVariableAssigner {
  public:
    // Answers only for "openShop" addressed to this object. Together with the popup's own check
    // this proves routing: a selector sent to the wrong one of the two comes back empty and is
    // logged.
    MenuItem::Callback onResolveCCBCCMenuItemSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "openShop") return {};
        return [this](Ref* sender) { calls.push_back("openShop:" + tagOf(sender)); };
    }
    bool onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) override {
        if (target != this || name != "car") return false;
        car = node;
        return true;
    }
    // Points into the tree that was read, although the owner is not a node and has no place in
    // that tree.
    RefPtr<Node> car;
    std::vector<std::string> calls;
};

// Records when it is told it is complete, and what it looked like then.
struct LoadRecord {
    int tag;
    size_t children;
    // 0 stands for no parent. The probes in the test are tagged from 1 up, so 0 cannot be confused
    // with a real parent.
    int parentTag;
    // True for a leaf too, since it has no child that could be unfinished.
    bool childrenDone;
};
// Each probe keeps its own done flag, and a parent reads its children's flags when its turn comes.
// That turns the order of notifications into something a record can hold.
class Probe : public Node, public NodeLoadedListener {
  public:
    void onNodeLoaded(Node* node, NodeLoader*) override {
        bool childrenDone = true;
        // Only Probe children have a flag to check. A plain Node child is passed over here but
        // still counts in getChildrenCount() below.
        for (Node* child : getChildren())
            if (auto* probe = dynamic_cast<Probe*>(child)) childrenDone = childrenDone && probe->done;
        done = true;
        // Stores copies of the values and not the node, because the tree may change after this
        // call. The log pointer must already be set; ProbeLoader sets it at creation.
        log->push_back(
            {node->getTag(), getChildrenCount(), getParent() ? getParent()->getTag() : 0, childrenDone});
    }
    bool done = false;
    std::vector<LoadRecord>* log = nullptr;
};
class ProbeLoader : public NodeLoader {
  public:
    // The vector is borrowed, not owned, so it has to outlive the loader and whatever library or
    // reader holds the loader.
    explicit ProbeLoader(std::vector<LoadRecord>* log) : log_(log) {}
    Node* createNode() override {
        Probe* probe = createAutoreleased<Probe>();
        // Set before the node is handed to the reader, because onNodeLoaded writes through this
        // pointer without checking it.
        if (probe) probe->log = log_;
        return probe;
    }

  private:
    std::vector<LoadRecord>* log_;
};

// Simulates a registered class whose creation fails. The result depends on where it is used: as
// the root there is no tree, as a child a plain Node takes its place.
class FailingLoader : public NodeLoader {
  public:
    Node* createNode() override { return nullptr; }
};

// The director, the caches, the file search paths and the log sink are global, so each test resets
// them before it starts and puts them back afterwards. Without that, a texture or frame loaded by
// one test could satisfy a lookup that another expects to fail.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::destroyInstance();
        Texture::setContentScaleFactor(1.0f);
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        // Relative positions on the root's children are measured against this size, so the
        // expected numbers change with it.
        Director::getInstance()->setDesignResolutionSize(Size(1280, 720));
        // Saved before the test folder is added, so that TearDown restores the list without it.
        savedSearchPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().addSearchPath(tq::test::dataPath("layout"), true);
        // Every level is recorded, since the level argument is ignored: an informational message
        // counts as a line just as an error does. The sink captures the fixture, so it must be
        // removed before the fixture is destroyed.
        Log::setSink([this](LogLevel, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // Goes first, so that messages logged by the rest of the cleanup no longer reach logLines.
        Log::setSink({});
        FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        // The trees the tests read are autoreleased and never released by hand. Clearing the pool
        // drops its hold on them before the director and the caches are taken down.
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    // Empty when nothing was logged. Comparing it with "" therefore checks for silence and, on
    // failure, prints the offending lines.
    std::string logText() const {
        std::string all;
        for (const std::string& line : logLines) all += line + "\n";
        return all;
    }

    std::vector<std::string> logLines;

  private:
    std::vector<std::string> savedSearchPaths_;
};

// Null for a null parent, a missing tag or a child of another type, so one ASSERT_NE after the
// call covers all three.
template <class T>
T* child(Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

TEST_F(LayoutTest, ReadsEveryBuiltInClassAndProperty) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromFile("every.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logText(), "");  // a clean file reads silently
    // Handed out like any factory's node: autoreleased, nobody else holding it.
    EXPECT_EQ(root->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(root));

    ASSERT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getTag(), 100);
    EXPECT_EQ(root->getName(), "screen");
    // One child for each of the tags 1 to 11 looked up below, so a dropped or an extra node is
    // caught here.
    EXPECT_EQ(root->getChildrenCount(), 11u);

    Node* all = root->getChildByTag(1);
    ASSERT_NE(all, nullptr);
    // Compares the exact class name; a dynamic_cast would accept a subclass as well.
    EXPECT_STREQ(all->getClassName(), "Node");
    EXPECT_EQ(all->getName(), "all");
    EXPECT_EQ(all->getPosition(), Vec2(10, 20));
    // The two halves of each pair differ here and in the position, scale and size checks, so
    // swapped axes would be noticed.
    EXPECT_EQ(all->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(all->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(all->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(all->getRotation(), 45.0f);
    EXPECT_EQ(all->getLocalZOrder(), 5);
    EXPECT_EQ(root->getChildren().back(), all);  // z 5 draws above its z 0 siblings
    EXPECT_FALSE(all->isVisible());
    EXPECT_EQ(all->getOpacity(), 128);
    EXPECT_EQ(all->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(all->getContentSize(), Size(50, 60));
    EXPECT_TRUE(all->isIgnoreAnchorPointForPosition());

    // Relative positions: fractions of the parent's size, the root's being the screen.
    Node* relative = root->getChildByTag(2);
    ASSERT_NE(relative, nullptr);
    // Against the 1280 by 720 design size this is half the width (640) and a quarter of the height
    // (180).
    EXPECT_EQ(relative->getPosition(), Vec2(640, 180));
    EXPECT_FLOAT_EQ(relative->getScale(), 0.5f);
    EXPECT_EQ(relative->getChildByTag(21)->getPosition(), Vec2(100, 50));
    EXPECT_EQ(relative->getChildByTag(22)->getPosition(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(relative->getChildByTag(23)->getContentSize(), Size(100, 25));  // a relative size

    auto* colour = child<LayerColor>(root, 3);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(colour->getOpacity(), 150);
    EXPECT_EQ(colour->getContentSize(), Size(100, 50));

    // Sprites: by sheet frame, by picture file, and a file size that wins.
    auto* byFrame = child<Sprite>(root, 4);
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(byFrame->getFrameName(), "wheel-1.png");
    EXPECT_EQ(byFrame->getName(), "wheel-1.png");
    EXPECT_EQ(byFrame->getContentSize(), Size(16, 16));
    auto* byFile = child<Sprite>(root, 5);
    ASSERT_NE(byFile, nullptr);
    EXPECT_EQ(byFile->getFrameName(), "panel.png");
    // The picture's own size. The bad-input test relies on the same 30 by 40 to show that its
    // sibling sprite really loaded.
    EXPECT_EQ(byFile->getContentSize(), Size(30, 40));
    auto* sized = child<Sprite>(root, 6);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getFrameName(), "motor-1.png");
    EXPECT_EQ(sized->getContentSize(), Size(40, 40));

    auto* label = child<Label>(root, 7);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontName(), "HelveticaNeue-Bold");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24.0f);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(label->getDimensions(), Size(200, 50));

    auto* menu = child<Menu>(root, 8);
    ASSERT_NE(menu, nullptr);
    auto* image = child<MenuItemImage>(menu, 81);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPosition(), Vec2(100, 100));
    EXPECT_EQ(image->getContentSize(), Size(20, 10));
    EXPECT_EQ(dynamic_cast<Sprite*>(image->getSelectedImage())->getFrameName(), "button-on.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(image->getDisabledImage())->getFrameName(), "panel.png");
    auto* framed = child<MenuItemSprite>(menu, 82);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(framed->getNormalImage())->getFrameName(), "wheel-1.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(framed->getSelectedImage())->getFrameName(), "motor-1.png");
    // The same size as the sprite tagged 4, which shows wheel-1.png as well: the item is measured
    // by its normal image.
    EXPECT_EQ(framed->getContentSize(), Size(16, 16));

    auto* frameButton = child<Button>(root, 9);
    ASSERT_NE(frameButton, nullptr);
    EXPECT_EQ(frameButton->getNormalTextureName(), "wheel-1.png");
    EXPECT_EQ(frameButton->getPressedTextureName(), "motor-1.png");
    EXPECT_EQ(frameButton->getContentSize(), Size(16, 16));  // frames, as pictureType says
    auto* fileButton = child<Button>(root, 11);
    ASSERT_NE(fileButton, nullptr);
    EXPECT_EQ(fileButton->getContentSize(), Size(20, 10));

    auto* particles = child<ParticleSystem>(root, 10);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getTotalParticles(), 12);
}

// Covers both ways to address the root: "light" and "press" name it as target, while "playMenu"
// and "playClick" leave the target out and must still reach the popup. "car" and "openShop" go to
// the owner. The custom properties hold one value each of integer, fraction, boolean and string.
constexpr const char* kPopupLayout = R"({
  "root": { "class": "Popup", "customProperties": { "level": 3, "speed": 1.5, "win": true, "title": "go" },
    "children": [
      { "class": "Sprite", "tag": 1, "memberVariable": { "name": "light", "target": "root" } },
      { "class": "Menu", "tag": 2, "memberVariable": { "name": "playMenu" }, "children": [
        { "class": "MenuItemImage", "tag": 11, "normal": "button.png", "selector": { "name": "playClick" } },
        { "class": "MenuItemImage", "tag": 12, "normal": "button.png",
          "selector": { "name": "openShop", "target": "owner" } } ] },
      { "class": "Node", "tag": 3, "memberVariable": { "name": "car", "target": "owner" } },
      { "class": "Button", "tag": 4, "normal": "button.png", "position": [300, 300],
        "control": { "name": "press", "target": "root", "events": ["began", "ended"] } }
    ] } })";

TEST_F(LayoutTest, BindsMembersSelectorsAndCustomPropertiesOnRootAndOwner) {
    NodeLoaderLibrary library;
    library.registerNodeLoader("Popup", std::make_unique<PopupLoader>());
    // Fetched before the library is moved into the reader, as the local library should not be used
    // after that. The pointer is only compared with the loader the popup was told about, so the
    // test also requires that the move keeps the same loader object.
    NodeLoader* popupLoader = library.getNodeLoader("Popup");
    LayoutReader reader(std::move(library));
    // The "openShop" callback captures this local object, so that menu item may be activated only
    // inside this test body.
    Owner owner;
    // The cast does double duty: it is null if reading failed and also if the root was built as
    // something other than the registered Popup.
    auto* popup = dynamic_cast<Popup*>(reader.readNodeGraphFromString(kPopupLayout, "Popup.ccbi", &owner));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(logText(), "");

    // Members: each to its target, and every one bound before the root heard it was loaded.
    ASSERT_EQ(popup->members.size(), 2u);
    // operator[] adds a null entry for a name it does not find, which is why the size is checked
    // before these lookups.
    EXPECT_EQ(popup->members["light"].get(), popup->getChildByTag(1));
    EXPECT_EQ(popup->members["playMenu"].get(), popup->getChildByTag(2));
    EXPECT_EQ(owner.car.get(), popup->getChildByTag(3));
    EXPECT_EQ(popup->loadedCount, 1);
    EXPECT_EQ(popup->membersAtLoad, 2u);
    EXPECT_EQ(popup->loadedBy, popupLoader);

    // Selectors call their own target with the item as sender.
    child<MenuItem>(popup->getChildByTag(2), 11)->activate();
    child<MenuItem>(popup->getChildByTag(2), 12)->activate();
    // Both items were activated, yet each list holds a single entry, so neither call reached the
    // other target.
    EXPECT_EQ(popup->calls, std::vector<std::string>{"playClick:11"});
    EXPECT_EQ(owner.calls, std::vector<std::string>{"openShop:12"});

    // Custom properties keep their JSON types.
    EXPECT_EQ(popup->custom["level"], Value(3));
    EXPECT_EQ(popup->custom["speed"], Value(1.5));
    EXPECT_EQ(popup->custom["win"], Value(true));
    EXPECT_EQ(popup->custom["title"], Value("go"));

    // The control hears the events it lists (began, ended), not the move between.
    Scene* scene = Scene::create();
    // Until the scene takes the popup as a child, the autorelease pool is what holds it, so this
    // has to come before the main loop runs.
    scene->addChild(popup);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Drops the "playClick:11" left by the menu item, so that only touch events are compared
    // below.
    popup->calls.clear();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The touch begins at the button's own position and keeps the same id, 1, through all three
    // phases, so the phases form one gesture.
    dispatcher->dispatchTouches(TouchPhase::Began, {{1, 300, 300}});
    dispatcher->dispatchTouches(TouchPhase::Moved, {{1, 301, 300}});
    dispatcher->dispatchTouches(TouchPhase::Ended, {{1, 301, 300}});
    // 0 is began and 2 is ended. If the event list in the layout were ignored, the move would add
    // an entry between them.
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"press:4:0", "press:4:2"}));
}

TEST_F(LayoutTest, NotifiesEachNodeOnceAfterItsSubtreeIsComplete) {
    // Declared before the library and the reader, so it is destroyed after them; their ProbeLoader
    // keeps a pointer to it.
    std::vector<LoadRecord> loads;
    NodeLoaderLibrary library;
    library.registerNodeLoader("Probe", std::make_unique<ProbeLoader>(&loads));
    LayoutReader reader(std::move(library));
    Node* root = reader.readNodeGraphFromString(R"({"root": {"class": "Probe", "tag": 1, "children": [
        {"class": "Probe", "tag": 2, "children": [{"class": "Probe", "tag": 3}, {"class": "Node", "tag": 4}]},
        {"class": "Probe", "tag": 5}]}})",
                                                "Probe.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logText(), "");
    // Children before parents, the root last; each already in its parent.
    ASSERT_EQ(loads.size(), 4u);
    // The order is depth first with parents last: 3 completes, then its parent 2, then 5, then the
    // root 1. Tag 4 is a plain Node and leaves no record, but it is the second of the 2 children
    // recorded for tag 2.
    const int expectedTags[] = {3, 2, 5, 1};
    const size_t expectedChildren[] = {0, 2, 0, 2};
    const int expectedParents[] = {2, 1, 1, 0};
    for (size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE("load " + std::to_string(i));
        EXPECT_EQ(loads[i].tag, expectedTags[i]);
        EXPECT_EQ(loads[i].children, expectedChildren[i]);
        EXPECT_EQ(loads[i].parentTag, expectedParents[i]);
        EXPECT_TRUE(loads[i].childrenDone);
    }
}

// Each case is a child of a plain root, next to a sprite tagged 7 that must
// load whatever happens to its sibling; each logs exactly one line.
struct BadChild {
    // Shown through SCOPED_TRACE, so a failure names the case that caused it.
    const char* what;
    std::string sheets;  // JSON array
    // A std::string because nested() builds its text at run time; a bare pointer to that temporary
    // result would dangle.
    std::string child;   // a node object
    const char* logged;  // part of the one log line
};

// Wraps a leaf in the given number of nodes, so nested(2) is a Node in a Node in a Node and
// nested(0) is the leaf alone. The deep case asks for five levels more than the limit, 69 around
// the leaf with the 64 its message names, and still expects one log line, not one per extra level.
std::string nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"class": "Node", "children": [)";
    s += R"({"class": "Node"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

TEST_F(LayoutTest, BadInputLogsOneLineAndTheRestLoads) {
    // The bad node is always child 0 of the root, which is where the "root/0" in the first
    // expected message comes from. Messages are matched by a fragment, so the surrounding wording
    // may change.
    const BadChild cases[] = {
        {"unknown class", "[]",
         R"({"class": "Wheel", "tag": 1, "children": [{"class": "Sprite", "tag": 2}]})",
         "root/0 (Wheel): unknown class"},
        {"no class", "[]", R"({"tag": 1})", "no \"class\""},
        {"missing sheet", R"(["parts.plist", "nope.plist"])", R"({"class": "Node"})", "nope.plist"},
        {"missing frame", "[]", R"({"class": "Sprite", "frame": "nope.png"})", "nope.png"},
        {"wrong-typed tag", "[]", R"({"class": "Node", "tag": "one", "name": "n"})",
         "\"tag\" needs an integer"},
        {"fractional tag", "[]", R"({"class": "Node", "tag": 1.5})", "\"tag\" needs an integer"},
        {"opacity out of range", "[]", R"({"class": "Node", "opacity": 300})",
         "\"opacity\" needs an integer"},
        {"short position", "[]", R"({"class": "Node", "position": [1]})", "\"position\" needs an array"},
        {"bad colour", "[]", R"({"class": "Node", "color": [1, 2, -3]})", "\"color\" needs [r, g, b]"},
        {"bad position type", "[]", R"({"class": "Node", "positionType": "pixels", "position": [1, 2]})",
         "\"positionType\" is \"pixels\""},
        {"unknown property", "[]", R"({"class": "Node", "wheels": 4})", "unknown property \"wheels\""},
        {"label size", "[]", R"({"class": "Label", "fontSize": -3, "text": "a"})", "\"fontSize\" -3"},
        {"selector nobody resolves", "[]", R"({"class": "MenuItemImage", "selector": {"name": "onGo"}})",
         "menu selector \"onGo\" was resolved by nobody"},
        {"control nobody resolves", "[]", R"({"class": "Button", "control": {"name": "onGo"}})",
         "control selector \"onGo\" was resolved by nobody"},
        {"selector on a sprite", "[]", R"({"class": "Sprite", "selector": {"name": "onGo"}})",
         "not a menu item"},
        {"member nobody takes", "[]", R"({"class": "Node", "memberVariable": {"name": "car"}})",
         "member variable \"car\" was bound by nobody"},
        {"owner target without owner", "[]",
         R"({"class": "Node", "memberVariable": {"name": "car", "target": "owner"}})", "the read has none"},
        {"unknown target", "[]",
         R"({"class": "Node", "memberVariable": {"name": "car", "target": "parent"}})",
         "target \"parent\" is not"},
        {"member without name", "[]", R"({"class": "Node", "memberVariable": {"target": "root"}})",
         "needs a \"name\""},
        {"custom property nobody takes", "[]", R"({"class": "Node", "customProperties": {"speed": 2}})",
         "custom property \"speed\" was taken by nobody"},
        {"custom property of a wrong type", "[]", R"({"class": "Node", "customProperties": {"speed": [2]}})",
         "custom property \"speed\" needs"},
        {"child that is not a node", "[]", R"({"class": "Node", "children": [3]})", "child 0 is not a node"},
        {"nesting too deep", "[]", nested(LayoutReader::kMaxDepth + 5), "nested more than 64"},
    };
    for (const BadChild& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // The missing-sheet case also lists parts.plist, and frames registered from it would
        // otherwise stay available to the cases that follow.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        // Sheets and child are pasted in as raw JSON, so both must be valid by themselves; a
        // syntax error there would lose the whole tree instead of testing one node.
        const std::string json = R"({"sheets": )" + c.sheets +
                                 R"(, "root": {"class": "Node", "children": [)" + c.child +
                                 R"(, {"class": "Sprite", "tag": 7, "file": "panel.png"}]}})";
        // A reader with its default library and no owner passed in. That makes "Wheel" an unknown
        // class and leaves a target of "owner" with nothing to refer to.
        LayoutReader reader;
        Node* root = reader.readNodeGraphFromString(json, "case.ccbi");
        ASSERT_NE(root, nullptr);
        // Exactly one line also means that the good sibling logs nothing. It is an ASSERT because
        // the next line indexes logLines[0].
        ASSERT_EQ(logLines.size(), 1u) << logText();
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
        auto* sibling = child<Sprite>(root, 7);
        ASSERT_NE(sibling, nullptr);
        EXPECT_EQ(sibling->getContentSize(), Size(30, 40));
        // The bad child is not dropped: even a node with no class, or one of an unknown class,
        // keeps its place beside the sprite.
        ASSERT_EQ(root->getChildrenCount(), 2u);
    }
}

TEST_F(LayoutTest, BadNodesKeepWhatCanBeKept) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromString(R"({"root": {"class": "Node", "children": [
        {"class": "Wheel", "tag": 1, "position": [5, 6], "children": [{"class": "Sprite", "tag": 2}]},
        {"class": "Node", "tag": "one", "name": "kept"}]}})",
                                                "case.ccbi");
    ASSERT_NE(root, nullptr);
    // An unknown class stands in as a plain Node with its properties and children.
    Node* wheel = root->getChildByTag(1);
    ASSERT_NE(wheel, nullptr);
    EXPECT_STREQ(wheel->getClassName(), "Node");
    EXPECT_EQ(wheel->getPosition(), Vec2(5, 6));
    // The child under the unknown class is read as usual, so one bad class name does not cost a
    // whole subtree.
    EXPECT_NE(child<Sprite>(wheel, 2), nullptr);
    // A wrong-typed value leaves the node's own, and the other properties still apply.
    Node* kept = root->getChildByName("kept");
    ASSERT_NE(kept, nullptr);
    // This node is looked up by name because its tag was refused. In the layout "name" comes after
    // the bad "tag", so finding the node shows that reading went on past the error.
    EXPECT_EQ(kept->getTag(), Node::INVALID_TAG);
    // One line for the unknown class and one for the wrong-typed tag.
    EXPECT_EQ(logLines.size(), 2u) << logText();
}

TEST_F(LayoutTest, FilesThatGiveNoTreeLogOneLine) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: read the missing file instead
        const char* logged;
    } cases[] = {
        {"missing file", nullptr, "nope.ccbi is missing"},
        {"not JSON", R"({"root": {"class": "Node",)", "is not valid JSON"},
        {"empty text", "", "is not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no root", R"({"sheets": []})", "no \"root\" node object"},
        {"root not an object", R"({"root": "Node"})", "no \"root\" node object"},
        {"root that cannot be made", R"({"root": {"class": "Broken", "children": [{"class": "Node"}]}})",
         "the root could not be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // Built again on each pass because the library is moved into that pass's reader. Only the
        // last case uses "Broken".
        NodeLoaderLibrary library;
        library.registerNodeLoader("Broken", std::make_unique<FailingLoader>());
        LayoutReader reader(std::move(library));
        // Chosen by the pointer and not by the text, so the empty-text case, whose "" is not null,
        // still goes through the string reader.
        Node* root = c.json ? reader.readNodeGraphFromString(c.json, "case.ccbi")
                            : reader.readNodeGraphFromFile("nope.ccbi");
        EXPECT_EQ(root, nullptr);
        // The last case has a valid child under the failed root, and even so a single line is
        // expected and nothing is returned.
        ASSERT_EQ(logLines.size(), 1u) << logText();
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
    }
}

// The counterpart of the failed root above: the same loader fails, but below the root a
// replacement is possible, so the tree survives.
TEST_F(LayoutTest, ChildThatCannotBeMadeStandsInAsPlainNode) {
    NodeLoaderLibrary library;
    library.registerNodeLoader("Broken", std::make_unique<FailingLoader>());
    LayoutReader reader(std::move(library));
    Node* root = reader.readNodeGraphFromString(
        R"({"root": {"class": "Node", "children": [{"class": "Broken", "tag": 1, "children": [{"class": "Node", "tag": 2}]}]}})",
        "case.ccbi");
    ASSERT_NE(root, nullptr);
    Node* stand = root->getChildByTag(1);
    ASSERT_NE(stand, nullptr);
    EXPECT_NE(stand->getChildByTag(2), nullptr);
    // The replacement itself adds no second message; the failure is reported once.
    ASSERT_EQ(logLines.size(), 1u) << logText();
    EXPECT_NE(logLines[0].find("could not be made"), std::string::npos);
}

}  // namespace
