// The selection's cars dressed from the saved car files in the writable
// directory: parts, hidden layers, accessories, the paint canvases from the
// images, damaged files, and the reset that deletes a car.
#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "selection/CarSelect.h"

using namespace eng;

namespace {

// Builds one accessory entry in the shape the car file stores. Nothing is checked here, so a test
// can pass a name that has no picture, such as no-such-thing.png.
ValueMap accessory(const char* name, int tag, float x, float y, float ax, float ay) {
    ValueMap m;
    m["itemName"] = Value(name);
    m["itemTag"] = Value(tag);
    m["posX"] = Value(x);
    m["posY"] = Value(y);
    m["ancX"] = Value(ax);
    m["ancY"] = Value(ay);
    return m;
}

// Fills a whole saved car around the given bodies. A body of 0 means a hidden layer, and rand ties
// the file to its canvas images, whose names end in the same number. Wheels, engine and the one
// siren are fixed, so tests can expect wheel-4, wheel-6 and motor-3.
ValueMap savedCar(int body1, int body2, int body3, int rand) {
    ValueMap car;
    car["body1"] = Value(body1);
    car["body2"] = Value(body2);
    car["body3"] = Value(body3);
    car["wheel_left"] = Value(4);
    car["wheel_right"] = Value(6);
    car["engine"] = Value(3);
    car["navarot1"] = Value(ValueVector{});
    // This list is shown under the car's child with tag 32, as navarot1 is under tag 31.
    car["navarot2"] = Value(ValueVector{Value(accessory("siren-2.png", 8, 12.5f, 40.25f, 0.5f, 0.1f))});
    car["navarot3"] = Value(ValueVector{});
    car["rand"] = Value(rand);
    return car;
}

class SavedCarDisplayTest : public tq::test::SelectionFixture {
  protected:
    // A failed ASSERT_TRUE leaves only this helper; the calling test runs on with the failure
    // recorded.
    void save(int persNum, const ValueMap& car) {
        ASSERT_TRUE(FileUtils::getInstance().writeToFile(car, carFile(persNum)));
    }
    std::string carFile(int persNum) const {
        return writable + "level-1.0-" + std::to_string(persNum) + ".plist";
    }
    // Hero 3, layer 2 and rand 43 give 3-canvas2-43.png, so a save with a new rand points at a new
    // set of images.
    std::string canvasFile(int persNum, int layer, int rand) const {
        return writable + std::to_string(persNum) + "-canvas" + std::to_string(layer) + "-" +
               std::to_string(rand) + ".png";
    }
    // Writes a solid opaque red image: of each pixel's four bytes the loop sets the first and the
    // last to 255. The size is free so that a test can also write an image that does not fit the
    // canvas.
    void paint(int persNum, int layer, int rand, int wide, int high) {
        std::vector<uint8_t> pixels(static_cast<size_t>(wide) * high * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
        Image image;
        ASSERT_TRUE(image.initWithRGBA(wide, high, pixels.data()));
        ASSERT_TRUE(image.saveToFile(canvasFile(persNum, layer, rand)));
    }
    // Car files must be written before this call for the first display to pick them up. The page
    // is stored before the scene is created, and the selection is pushed over an empty scene, with
    // a frame after each step to let the director change scenes.
    void show(int page = 1) {
        UserDefault::getInstance().setIntegerForKey("currentPers", page);
        director()->runWithScene(Scene::create());
        frames();
        Scene* scene = CarSelect::createScene();
        director()->pushScene(scene);
        frames();
        select = dynamic_cast<CarSelect*>(scene->getChildren().at(0));
        ASSERT_NE(select, nullptr);
    }
    // Needs show() first and a hero on the layer. Tags 1 to 3 are the body layers, 4 and 5 the
    // left and right wheels, 6 the engine.
    Sprite* part(int persNum, int tag) const {
        return dynamic_cast<Sprite*>(select->carsLayer->getChildByTag(persNum)->getChildByTag(tag));
    }
    // The paint sits two levels down: the layer's child 1 is the clip, and the clip's child 1 is
    // the canvas. A layer without a clip gives null, which is how a default car looks.
    RenderTexture* canvas(int persNum, int layer) const {
        Node* clip = part(persNum, layer)->getChildByTag(1);
        return clip ? dynamic_cast<RenderTexture*>(clip->getChildByTag(1)) : nullptr;
    }
    // Not owned: the scene holds it, and it is null until show() has found it.
    CarSelect* select = nullptr;
};

TEST_F(SavedCarDisplayTest, SavedPartsShowAndAHiddenLayerKeepsItsAccessories) {
    save(2, savedCar(4, 0, 11, 777));
    show();
    EXPECT_EQ(part(2, 1)->getFrameName(), "car-04-01-m.png");
    EXPECT_EQ(part(2, 1)->getChildByTag(2)->getName(), "car-04-01-s.png");
    // The saved car stores no colour, so this one has to come with body 4 itself.
    EXPECT_EQ(part(2, 1)->getColor(), Color3B(0, 159, 223));
    EXPECT_FALSE(part(2, 2)->isVisible());
    EXPECT_EQ(part(2, 3)->getFrameName(), "car-11-03-m.png");
    EXPECT_TRUE(part(2, 3)->isVisible());
    EXPECT_EQ(part(2, 4)->getFrameName(), "wheel-4.png");
    EXPECT_EQ(part(2, 5)->getFrameName(), "wheel-6.png");
    EXPECT_EQ(part(2, 6)->getFrameName(), "motor-3.png");
    EXPECT_EQ(part(2, 6)->getChildrenCount(), 0u);  // the holder's own picture, no skeleton
    // The container hangs on the car and not on layer 2, so hiding that layer leaves the siren
    // visible.
    Node* container = select->carsLayer->getChildByTag(2)->getChildByTag(32);
    ASSERT_EQ(container->getChildrenCount(), 1u);
    Node* siren = container->getChildren()[0];
    EXPECT_EQ(siren->getName(), "siren-2.png");
    EXPECT_EQ(siren->getTag(), 8);
    EXPECT_EQ(siren->getPosition(), Vec2(12.5f, 40.25f));
    EXPECT_EQ(siren->getAnchorPoint(), Vec2(0.5f, 0.1f));
    EXPECT_TRUE(container->isVisible());
    // Every hero without a file keeps its default car.
    EXPECT_EQ(part(1, 1)->getFrameName(), "car-02-01-m.png");
    EXPECT_EQ(part(1, 1)->getChildByTag(1), nullptr);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SavedCarDisplayTest, CanvasesAreRebuiltFromTheImagesAtEveryEntry) {
    // No images exist for rand 42, yet the canvases must still be there.
    save(3, savedCar(5, 5, 5, 42));
    show();
    RefPtr<RenderTexture> first = canvas(3, 1);  // held, so a new canvas cannot reuse its address
    ASSERT_NE(first.get(), nullptr);
    // The size is read from a live canvas so that the image painted later fits it exactly.
    const int wide = first->getPixelsWide(), high = first->getPixelsHigh();
    EXPECT_GT(wide, 0);
    // The paint lies between the layer and its shade; every layer, hidden or not, has a canvas.
    EXPECT_EQ(part(3, 1)->getChildByTag(1)->getLocalZOrder(), 1);
    EXPECT_EQ(part(3, 1)->getChildByTag(2)->getLocalZOrder(), 2);
    EXPECT_NE(canvas(3, 2), nullptr);
    EXPECT_NE(canvas(3, 3), nullptr);

    // A return from the garage: a new save with its images and a wrong-sized one.
    director()->pushScene(Scene::create());
    frames();
    // The same car file is overwritten, but rand moves from 42 to 43, so the selection must read
    // the file again on return to find the new images.
    save(3, savedCar(5, 5, 5, 43));
    paint(3, 1, 43, wide, high);
    paint(3, 2, 43, 7, 7);
    director()->popScene();
    frames();
    ASSERT_NE(canvas(3, 1), nullptr);
    EXPECT_NE(canvas(3, 1), first.get());
    EXPECT_EQ(part(3, 1)->getChildByTag(1)->getChildrenCount(), 1u);  // one canvas, not two
    bool sizeNamed = false;
    for (const std::string& w : warnings) sizeNamed |= w.find("3-canvas2-43.png") != std::string::npos;
    EXPECT_TRUE(sizeNamed);
}

TEST_F(SavedCarDisplayTest, DamagedFilesShowWhatTheyCanAndNameTheFile) {
    // Hero 4 mixes bad and good values: body 99 and wheel 77 have no frames, and the accessory
    // list holds an unknown picture and a plain number where a map belongs. Layers 2 and 3 are
    // valid and must still show.
    ValueMap unknownParts = savedCar(99, 5, 5, 1);
    unknownParts["wheel_left"] = Value(77);
    unknownParts["navarot1"] =
        Value(ValueVector{Value(accessory("no-such-thing.png", 3, 0, 0, 0, 0)), Value(5)});
    save(4, unknownParts);
    ValueMap partial;
    partial["body1"] = Value(3);
    save(5, partial);
    // The text breaks off inside a tag, so there is no car to read at all.
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("<plist><dict><key>body1", carFile(6)));
    show();
    // Unknown frames keep the default; the rest shows.
    EXPECT_EQ(part(4, 1)->getFrameName(), "car-07-01-m.png");
    EXPECT_EQ(part(4, 2)->getFrameName(), "car-05-02-m.png");
    EXPECT_EQ(part(4, 4)->getFrameName(), "wheel-11.png");
    EXPECT_EQ(select->carsLayer->getChildByTag(4)->getChildByTag(31)->getChildrenCount(), 0u);
    // Missing keys read as 0: layers 2 and 3 hidden, no accessories.
    EXPECT_EQ(part(5, 1)->getFrameName(), "car-03-01-m.png");
    EXPECT_FALSE(part(5, 2)->isVisible());
    // An unreadable file changes nothing.
    EXPECT_EQ(part(6, 1)->getFrameName(), "car-06-01-m.png");
    EXPECT_TRUE(part(6, 2)->isVisible());
    int lines4 = 0, lines5 = 0, lines6 = 0;
    for (const std::string& w : warnings) {
        lines4 += w.find("level-1.0-4.plist") != std::string::npos;
        lines5 += w.find("level-1.0-5.plist") != std::string::npos;
        // Both texts are required, so another warning that merely names the file is not counted.
        lines6 +=
            w.find("saved car") != std::string::npos && w.find("level-1.0-6.plist") != std::string::npos;
    }
    // Several faults in one file still make a single warning: hero 4 has four bad values and one
    // line.
    EXPECT_EQ(lines4, 1);
    EXPECT_EQ(lines5, 1);
    EXPECT_EQ(lines6, 1);
    // Other heroes are untouched.
    EXPECT_EQ(part(7, 1)->getFrameName(), "car-09-01-m.png");
}

TEST_F(SavedCarDisplayTest, ResetDeletesTheCentredCarAndBringsTheDefaultBack) {
    // Each value differs from hero 2's default, body 3, wheel 3 and motor 1, so the checks after
    // the reset cannot pass by chance.
    save(2, savedCar(4, 0, 11, 555));
    for (int layer = 1; layer <= 3; ++layer) paint(2, layer, 555, 4, 4);
    // A second saved car shows that the reset deletes only the centred hero's files.
    save(3, savedCar(5, 5, 5, 9));
    show(2);
    // Empties the sound record, so that the next call returns only what the reset plays.
    takePlayed();
    select->resetDialog->setVisible(true);
    select->onResetYes();
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_FALSE(select->resetDialog->isVisible());
    FileUtils& files = FileUtils::getInstance();
    EXPECT_FALSE(files.isFileExist(carFile(2)));
    for (int layer = 1; layer <= 3; ++layer) EXPECT_FALSE(files.isFileExist(canvasFile(2, layer, 555)));
    EXPECT_EQ(part(2, 1)->getFrameName(), "car-03-01-m.png");
    for (int layer = 1; layer <= 3; ++layer) {
        // Layer 2 was hidden by its saved 0, so the reset has to make it visible again as well as
        // change its frame.
        EXPECT_TRUE(part(2, layer)->isVisible());
        EXPECT_EQ(part(2, layer)->getChildByTag(1), nullptr);
    }
    EXPECT_EQ(part(2, 4)->getFrameName(), "wheel-3.png");
    EXPECT_EQ(part(2, 6)->getFrameName(), "motor-1.png");
    EXPECT_EQ(select->carsLayer->getChildByTag(2)->getChildByTag(32)->getChildrenCount(), 0u);
    EXPECT_TRUE(files.isFileExist(carFile(3)));
    // Again, now with nothing saved: the click and nothing else.
    select->onResetYes();
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(part(2, 1)->getFrameName(), "car-03-01-m.png");
}

}  // namespace
