/*
 * Checks the JSON that a scene dump produces by parsing it again and reading single fields, so
 * spacing and key order do not matter. Small trees are built from autoreleased nodes, turned into
 * text by toJson() and walked with rapidjson along the same parent and child structure. The last
 * test goes through writeToFile() and looks at the disk as well.
 */
#include "engine/scene/SceneDump.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

class SceneDumpTest : public tq::test::DirectorFixture {};

// A node that describes itself the way a label does.
class Described : public Node {
  public:
    static Described* create() { return createAutoreleased<Described>(); }
    const char* getClassName() const override { return "Described"; }
    // The quotes inside the text must be escaped in the dump, or the document would not parse.
    void describe(ValueMap& out) const override { out["text"] = Value("Hello \"world\""); }
};

TEST_F(SceneDumpTest, DumpsEveryFieldInDrawingOrder) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* back = Node::create();
    back->setName("back");
    Described* front = Described::create();
    front->setTag(42);
    front->setPosition(10, 5);
    front->setAnchorPoint(Vec2(0.5f, 0.25f));
    front->setContentSize(Size(30, 20));
    front->setRotation(12.5f);
    front->setOpacity(128);
    front->setVisible(false);
    // The front node is added first but has the higher z, so it must come second in the dumped
    // children.
    root->addChild(front, 3);
    root->addChild(back, -2);

    rapidjson::Document doc;
    // Parse() copies the strings it needs, so the temporary text may go at the end of this
    // statement.
    doc.Parse(SceneDump::toJson(root, false).c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_STREQ(doc["class"].GetString(), "Node");
    EXPECT_EQ(doc["actions"].GetInt(), 0);
    const auto& children = doc["children"];
    ASSERT_EQ(children.Size(), 2u);
    EXPECT_STREQ(children[0]["name"].GetString(), "back");
    const auto& f = children[1];
    EXPECT_STREQ(f["class"].GetString(), "Described");
    EXPECT_EQ(f["tag"].GetInt(), 42);
    EXPECT_EQ(f["x"].GetDouble(), 10);
    EXPECT_EQ(f["worldX"].GetDouble(), 120);  // 100 + 2 * 10
    // The world position is that of the anchor, not of the corner: 50 + 2 x 5 = 60. The node's own
    // turn and size therefore do not shift it.
    EXPECT_EQ(f["worldY"].GetDouble(), 60);
    EXPECT_EQ(f["anchorY"].GetDouble(), 0.25);
    EXPECT_EQ(f["rotation"].GetDouble(), 12.5);
    EXPECT_EQ(f["opacity"].GetInt(), 128);
    // An invisible node is still dumped, unlike in drawing, and its field says that it is hidden.
    EXPECT_FALSE(f["visible"].GetBool());
    EXPECT_EQ(f["z"].GetInt(), 3);
    EXPECT_EQ(f["width"].GetDouble(), 30);
    EXPECT_STREQ(f["text"].GetString(), "Hello \"world\"");
    EXPECT_FALSE(f.HasMember("frame"));
    // A node without children still has the array, so a reader need not test for the key.
    EXPECT_TRUE(f["children"].IsArray());
}

// A screen of a game, in the global namespace like the game's own classes.
}  // namespace
// Unlike Described, it does not override getClassName(), so its name in the dump has to come from
// the type itself.
class ShowroomLayer : public eng::Layer {
  public:
    static ShowroomLayer* create() { return createAutoreleased<ShowroomLayer>(); }
};
namespace {

TEST_F(SceneDumpTest, ClassesDumpUnderTheirOwnNamesAndEveryNodeHasItsColour) {
    Scene* scene = Scene::create();
    ShowroomLayer* layer = ShowroomLayer::create();
    Sprite* sprite = Sprite::create();
    sprite->setColor(Color3B(10, 200, 30));
    // Both children have the same z, so they are dumped in the order in which they are added: the
    // sprite at 0, the plain layer at 1.
    layer->addChild(sprite);
    layer->addChild(Layer::create());
    scene->addChild(layer);

    rapidjson::Document doc;
    doc.Parse(SceneDump::toJson(scene, false).c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_STREQ(doc["class"].GetString(), "Scene");
    const auto& l = doc["children"][0];
    EXPECT_STREQ(l["class"].GetString(), "ShowroomLayer");
    EXPECT_STREQ(l["children"][0]["class"].GetString(), "Sprite");
    EXPECT_STREQ(l["children"][1]["class"].GetString(), "Layer");
    const auto& color = l["children"][0]["color"];
    ASSERT_TRUE(color.IsArray());
    ASSERT_EQ(color.Size(), 3u);
    EXPECT_EQ(color[0].GetInt(), 10);
    EXPECT_EQ(color[1].GetInt(), 200);
    EXPECT_EQ(color[2].GetInt(), 30);
    EXPECT_EQ(l["color"][0].GetInt(), 255);  // white unless tinted
}

TEST_F(SceneDumpTest, WritesThroughATemporaryFile) {
    std::string dir = tq::test::makeTempDir("scene-dump");
    std::string path = dir + "/tree.json";
    ASSERT_TRUE(SceneDump::writeToFile(Node::create(), path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    EXPECT_FALSE(doc.HasParseError());
    // The temporary file must not stay beside the result after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(SceneDump::writeToFile(Node::create(), dir + "/missing/dir/tree.json"));
}

}  // namespace
