// The selection scene's cars: seating the hero, the default car, the saved
// car file with its three canvas images, and the reset that deletes them.
#include <cstdio>

#include "core/AppManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "selection/CarSelect.h"

using namespace eng;

namespace {
constexpr const char* kTag = "selection";

// Takes patterns with one to three int conversions; arguments beyond those in the pattern are
// ignored. A result over 127 characters is cut.
std::string format(const char* pattern, int a, int b = 0, int c = 0) {
    char buf[128];
    snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

// For hero 3 the name is "level-1.0-3.plist". Loading, decoding ahead and the reset all find the
// file through this function.
std::string savedCarPath(int persNum) {
    return FileUtils::getInstance().getWritablePath() + format("level-1.0-%i.plist", persNum);
}
// Hero 3, layer 2 and rand 57 give "3-canvas2-57.png". The rand value stands only in the saved car
// file, so that file must be read before its images can be found.
std::string canvasPath(int persNum, int layer, int rand) {
    return FileUtils::getInstance().getWritablePath() + format("%i-canvas%i-%i.png", persNum, layer, rand);
}

// Null both when the car has no such child and when the child is not a sprite.
Sprite* layerOf(Node* car, int layer) {
    return dynamic_cast<Sprite*>(car->getChildByTag(layer));
}

bool frameExists(const std::string& name) {
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}

// A saved file written by another version or damaged by hand may name parts
// the sheets do not have; such a part keeps what it shows and the file is
// named once in the log.
struct FileProblems {
    explicit FileProblems(std::string path) : file(std::move(path)) {}
    // The destructor writes the log line, so a copy would write it a second time.
    FileProblems(const FileProblems&) = delete;
    FileProblems& operator=(const FileProblems&) = delete;
    std::string file;
    std::string first;
    int count = 0;
    void note(const std::string& what) {
        if (count++ == 0) first = what;
    }
    // Runs on every way out of updateCar, the early return included, so no path has to remember to
    // report.
    ~FileProblems() {
        if (count > 0)
            ENG_LOGW(kTag, "saved car '%s': %d part(s) could not be shown (first: %s)", file.c_str(), count,
                     first.c_str());
    }
};

// Reads the canvas image if it is a picture of exactly the canvas's size; one
// decoded ahead is taken from `decoded`.
bool readCanvasImage(const std::string& path, int wide, int high, Image& image,
                     std::map<std::string, Image>* decoded) {
    // Without a map the iterator is only a placeholder; the test of decoded comes first, so it is
    // never compared or read.
    auto ahead = decoded ? decoded->find(path) : std::map<std::string, Image>::iterator();
    if (decoded && ahead != decoded->end()) {
        // The picture is moved out and its entry erased: an image decoded ahead serves one canvas,
        // and a later request for the same path reads the file.
        image = std::move(ahead->second);
        decoded->erase(ahead);
        if (!image.isValid()) return false;  // named in the log as it was decoded
    } else {
        if (!FileUtils::getInstance().isFileExist(path)) return false;
        if (!image.initWithFile(path)) return false;
    }
    // The picture is drawn onto the canvas unscaled, so one of another size would not line up with
    // the car's body.
    if (image.getWidth() != wide || image.getHeight() != high) {
        ENG_LOGW(kTag, "canvas image '%s' is %dx%d, the canvas %dx%d; left clear", path.c_str(),
                 image.getWidth(), image.getHeight(), wide, high);
        return false;
    }
    return true;
}
}  // namespace

// The car's tag must already be its hero number. Call this once for a car, since each call adds
// another skeleton to the holder; refreshCar is the part that can be repeated.
void CarSelect::setupCar(Sprite* car) {
    if (!car) return;
    const int n = car->getTag();
    Node* holder = car->getChildByTag(car::kHeroHolderTag);
    if (holder) {
        holder->setOpacity(0);
        const std::string& folder = AppManager::getInstance()->spineFolder;
        auto* hero = SkeletonAnimation::createWithJsonFile(
            format("spine/pers-%i/pers-%i.json", n, n),
            "spine/pers-" + std::to_string(n) + "/" + folder + "/" + format("pers-%i.atlas", n),
            AppManager::getInstance()->assetScale);
        // The looping rest pose to which the drives and reactions return.
        hero->setAnimation(0, "Stop", true);
        hero->setPosition(0.5f * holder->getContentSize().width, 0);
        // The tag by which playReaction and driveCar find the hero again.
        hero->setTag(car::kHeroSkeletonTagInSelection);
        holder->addChild(hero);
    }
    refreshCar(car);
}

// Puts the default body, wheels and motor on the car and empties its accessory holders. The paint
// canvases are left alone, so onResetYes has to remove them itself.
void CarSelect::refreshCar(Sprite* car) {
    if (!car) return;
    const car::DefaultCar def = car::defaultCarForHero(car->getTag());
    for (int layer : car::kBodyLayerTags) {
        Sprite* body = layerOf(car, layer);
        if (!body) continue;
        car::setBodyLayer(body, layer, def.body);
        // A saved car may have hidden this layer; the default car shows all of them.
        body->setVisible(true);
    }
    car::setWheel(car->getChildByTag(car::kRearWheelTag), def.wheel);
    car::setWheel(car->getChildByTag(car::kFrontWheelTag), def.wheel);
    // The selection shows the holder's own picture: no motor skeleton here.
    if (auto* motor = dynamic_cast<Sprite*>(car->getChildByTag(car::kMotorHolderTag))) {
        motor->setSpriteFrame(car::motorFrameName(1));
        motor->setName(car::motorFrameName(1));
    }
    for (int tag : car::kAccessoryContainerTags)
        if (Node* container = car->getChildByTag(tag)) container->removeAllChildren();
}

// Lays the saved car over what the car shows now, part by part: body layers, wheels, motor,
// accessories and at last the paint. A part with no matching frame is noted and passed over, so
// one bad entry does not cost the rest.
void CarSelect::updateCar(int persNum) {
    const std::string path = savedCarPath(persNum);
    auto* car = dynamic_cast<Sprite*>(carsLayer ? carsLayer->getChildByTag(persNum) : nullptr);
    if (!car || !FileUtils::getInstance().isFileExist(path)) return;

    const ValueMap saved = FileUtils::getInstance().getValueMapFromFile(path);
    FileProblems problems(path);
    if (saved.empty()) {
        // Unreadable: the car keeps what it shows rather than losing every layer.
        problems.note("no dictionary in the file");
        return;
    }
    // A missing key is noted but does not stop the loading; the caller goes on with the empty
    // value's number.
    auto readInt = [&saved, &problems](const char* key) {
        const Value& v = valueForKey(saved, key);
        if (v.getType() == Value::Type::NONE) problems.note(std::string("no \"") + key + "\"");
        return v.asInt();
    };
    const int rand = readInt("rand");

    static const char* const kBodyKeys[3] = {"body1", "body2", "body3"};
    for (int layer : car::kBodyLayerTags) {
        Sprite* body = layerOf(car, layer);
        if (!body) continue;
        // Layer tags count from 1 and the keys from 0, so layer 2 reads "body2". A number below 1
        // means the layer was saved as hidden, which is not a problem to note.
        const int b = readInt(kBodyKeys[layer - 1]);
        if (b < 1) {
            body->setVisible(false);
        } else if (!frameExists(car::bodyFrameName(b, layer))) {
            problems.note(car::bodyFrameName(b, layer));
        } else {
            car::setBodyLayer(body, layer, b);
            body->setVisible(true);
        }
    }

    // Changes a sprite's picture only if the sheets have the frame, and keeps the node's name
    // equal to the frame it shows. The two wheels are read separately, so front and rear may
    // differ.
    auto setFrame = [&problems](Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (!sprite) return;
        if (!frameExists(frame)) return problems.note(frame);
        sprite->setSpriteFrame(frame);
        sprite->setName(frame);
    };
    setFrame(car->getChildByTag(car::kRearWheelTag), car::wheelFrameName(readInt("wheel_left")));
    setFrame(car->getChildByTag(car::kFrontWheelTag), car::wheelFrameName(readInt("wheel_right")));
    setFrame(car->getChildByTag(car::kMotorHolderTag), car::motorFrameName(readInt("engine")));

    static const char* const kAccessoryKeys[3] = {"navarot1", "navarot2", "navarot3"};
    for (int k = 0; k < 3; ++k) {
        Node* container = car->getChildByTag(car::kAccessoryContainerTags[k]);
        if (!container) continue;
        // Emptied before the list is looked at: applying the file again does not double the
        // accessories, and a file without the list leaves the holder bare.
        container->removeAllChildren();
        const Value& list = valueForKey(saved, kAccessoryKeys[k]);
        if (list.getType() != Value::Type::VECTOR) continue;
        for (const Value& entry : list.asValueVector()) {
            if (entry.getType() != Value::Type::MAP) {
                problems.note(std::string(kAccessoryKeys[k]) + " entry that is not a dictionary");
                continue;
            }
            const ValueMap& item = entry.asValueMap();
            const std::string name = valueForKey(item, "itemName").asString();
            if (!frameExists(name)) {
                problems.note("accessory '" + name + "'");
                continue;
            }
            Sprite* accessory = Sprite::createWithSpriteFrameName(name);
            accessory->setAnchorPoint(
                Vec2(valueForKey(item, "ancX").asFloat(), valueForKey(item, "ancY").asFloat()));
            accessory->setName(name);
            accessory->setTag(valueForKey(item, "itemTag").asInt());
            accessory->setPosition(valueForKey(item, "posX").asFloat(), valueForKey(item, "posY").asFloat());
            container->addChild(accessory);
        }
    }

    // Comes last because the paint is cut to the shape of each layer's current frame, which the
    // body step above may have changed.
    rebuildCanvases(car, persNum, rand, &decodedCanvases);
}

// Gathers the paths of all the images that exist first and decodes them in one call, then files
// each under its path for readCanvasImage. Cars without a saved file add nothing.
void CarSelect::decodeSavedCanvases() {
    decodedCanvases.clear();
    if (!carsLayer) return;
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (Node* car : carsLayer->getChildren()) {
        const std::string saved = savedCarPath(car->getTag());
        if (!files.isFileExist(saved)) continue;
        const int rand = valueForKey(files.getValueMapFromFile(saved), "rand").asInt();
        for (int layer : car::kBodyLayerTags) {
            std::string path = canvasPath(car->getTag(), layer, rand);
            if (files.isFileExist(path)) paths.push_back(std::move(path));
        }
    }
    std::vector<Image> images = Image::decodeFiles(paths);
    // The images come back in the order of the paths. One that failed is stored too, so
    // readCanvasImage finds it invalid and does not try the file again.
    for (size_t i = 0; i < paths.size(); ++i) decodedCanvases[paths[i]] = std::move(images[i]);
}

// The child with this tag is the clipping node, which holds the canvas; removing it takes the
// paint with it. A null layer or one without paint is accepted.
void CarSelect::removeCanvas(Node* layer) {
    if (!layer) return;
    if (Node* canvas = layer->getChildByTag(car::kCanvasTag)) {
        canvas->removeAllChildren();
        layer->removeChild(canvas);
    }
}

void CarSelect::rebuildCanvases(Sprite* car, int persNum, int rand, std::map<std::string, Image>* decoded) {
    for (int layer : car::kBodyLayerTags) {
        Sprite* body = layerOf(car, layer);
        if (!body) continue;
        // Without this, each further call would stack another clipping node on the layer.
        removeCanvas(body);
        // The paint shows only where the layer's own picture is opaque, under the shade.
        Sprite* stencil = Sprite::createWithSpriteFrameName(body->getName());
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0);
        clip->setTag(car::kCanvasTag);
        const Rect box = body->getBoundingBox();
        const Vec2 centre(0.5f * box.size.width, 0.5f * box.size.height);
        clip->setPosition(centre);
        // The paint goes in at 1 and the shade is raised to 2, so the shading stays visible over
        // the colours.
        body->addChild(clip, 1);
        if (Node* shade = body->getChildByTag(car::kShadeTag)) shade->setLocalZOrder(2);

        const Size size = stencil->getContentSize();
        RenderTexture* canvas =
            RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!canvas) continue;
        // The same tag as the clipping node, one level further down: code looking for the canvas
        // takes the layer's child with this tag, then that node's child with it.
        canvas->setTag(car::kCanvasTag);
        clip->addChild(canvas);
        // Makes the canvas fully transparent, so a layer whose image is missing or refused ends
        // with an empty canvas rather than undefined pixels.
        canvas->clear(Color4F(0, 0, 0, 0));

        Image image;
        if (!readCanvasImage(canvasPath(persNum, layer, rand), canvas->getPixelsWide(),
                             canvas->getPixelsHigh(), image, decoded))
            continue;
        Texture* texture = Texture::createWithImage(image);
        if (!texture) continue;
        Sprite* paint = Sprite::createWithTexture(texture);
        paint->setPosition(0.5f * size.width, 0.5f * size.height);
        // The sprite is drawn once into the canvas and never joins the scene. Centred, and with
        // the canvas's own size, it covers it exactly; the drawing has to stay between begin and
        // end to land there.
        Renderer& renderer = canvas->begin();
        paint->visit(renderer, AffineTransform::IDENTITY);
        canvas->end();
    }
}

void CarSelect::onResetYes() {
    AudioEngine::play2d("click.mp3", false, 1.0f);
    // Closed first, so the dialog is gone even when one of the checks below finds nothing to
    // reset.
    showResetDialog(false);
    if (!carsLayer || currentPage < 1 || currentPage > static_cast<int>(carsLayer->getChildrenCount()))
        return;
    auto* car = dynamic_cast<Sprite*>(carsLayer->getChildren()[currentPage - 1]);
    if (!car) return;
    const int n = car->getTag();
    const std::string path = savedCarPath(n);
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path)) return;
    // Read before the file is removed, because the image names cannot be formed without it.
    const int rand = valueForKey(files.getValueMapFromFile(path), "rand").asInt();
    files.removeFile(path);
    for (int layer : car::kBodyLayerTags) files.removeFile(canvasPath(n, layer, rand));
    refreshCar(car);
    // refreshCar keeps the canvases, so the old paint would otherwise remain on the default car.
    for (int layer : car::kBodyLayerTags) removeCanvas(layerOf(car, layer));
}
