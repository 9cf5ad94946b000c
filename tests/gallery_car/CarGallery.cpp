#include "tests/gallery_car/CarGallery.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "garage/CarParts.h"

namespace tq::cargallery {

namespace {

constexpr const char* kTag = "car-gallery";
// The page is laid out on a board of 1280 x 720 units, a unit being one point
// of the 1x car art: at 2x the art is twice as many points, so every place is
// multiplied by the art's scale and the board is then fitted to the screen.
constexpr float kBoardWidth = 1280.0f, kBoardHeight = 720.0f;

struct Board {
    eng::Node* node = nullptr;
    float unit = 1.0f;  // points of the art per 1x point

    void add(eng::Node* child, float x, float y, float scale = 1.0f) const {
        if (!child) return;
        child->setPosition(x * unit, y * unit);
        child->setScale(scale * child->getScaleX());
        node->addChild(child);
    }
    void label(const std::string& text, float x, float y, float size = 13.0f) const {
        eng::Label* l = eng::Label::createWithTTF(text, "fonts/arial.ttf", size * unit);
        l->setTextColor(eng::Color4B(40, 52, 74, 255));
        l->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        add(l, x, y);
    }
    void ground(float y) const {
        auto* strip = eng::LayerColor::create(eng::Color4B(120, 170, 96, 255), kBoardWidth * unit, 8 * unit);
        add(strip, 0, y - 8);
    }
};

std::string format(const char* pattern, int a, int b = 0, int c = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

// A car read from a layout file, anchored at the middle of its ground line.
eng::Node* loadCar(const std::string& file) {
    eng::LayoutReader reader;
    eng::Node* car = reader.readNodeGraphFromFile(file);
    if (!car) {
        ENG_LOGW(kTag, "%s gives no car; its place stays empty", file.c_str());
        return nullptr;
    }
    car->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    return car;
}

void setBody(eng::Node* car, int body) {
    for (int layer : car::kBodyLayerTags) car::setBodyLayer(car->getChildByTag(layer), layer, body);
}

void setWheels(eng::Node* car, int wheel) {
    car::setWheel(car->getChildByTag(car::kRearWheelTag), wheel);
    car::setWheel(car->getChildByTag(car::kFrontWheelTag), wheel);
}

// The race's way of dressing a computer car: a hero, the motor named by the
// holder, and a skeleton in every accessory that has one.
void dressOpponent(eng::Node* car, int hero) {
    car::hangHero(car->getChildByTag(car::kHeroHolderTag), hero);
    eng::Node* holder = car->getChildByTag(car::kMotorHolderTag);
    if (holder) car::hangMotor(holder, car::partNumberFromName(holder->getName()));
    for (int tag : car::kAccessoryContainerTags) {
        eng::Node* container = car->getChildByTag(tag);
        if (!container) continue;
        for (eng::Node* item : container->getChildren()) car::hangAccessory(dynamic_cast<eng::Sprite*>(item));
    }
}

void buildHeroes(const Board& board) {
    // Ten heroes in their default cars, then the seven bodies no hero has by
    // default, with the seven wheels no hero has and motors 2 to 8.
    struct Entry {
        int hero, body, wheel, motor;
    };
    std::vector<Entry> entries;
    for (int hero = 1; hero <= 10; ++hero) {
        car::DefaultCar d = car::defaultCarForHero(hero);
        entries.push_back({hero, d.body, d.wheel, 1});
    }
    const int otherBodies[] = {1, 4, 8, 11, 12, 14, 15};
    const int otherWheels[] = {2, 4, 6, 10, 13, 14, 15};
    for (int i = 0; i < 7; ++i) entries.push_back({0, otherBodies[i], otherWheels[i], 2 + i});

    constexpr int kPerRow = 6;
    constexpr float kCell = 1280.0f / kPerRow, kRowGap = 142.0f, kTopGround = 590.0f, kCarScale = 0.28f;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int row = static_cast<int>(i) / kPerRow, column = static_cast<int>(i) % kPerRow;
        const float x = kCell * (column + 0.5f), ground = kTopGround - row * kRowGap;
        if (column == 0) board.ground(ground);
        eng::Node* car = loadCar("DefaultCar.ccbi");
        if (!car) continue;
        setBody(car, e.body);
        setWheels(car, e.wheel);
        if (e.hero > 0) car::hangHero(car->getChildByTag(car::kHeroHolderTag), e.hero);
        car::setMotor(car->getChildByTag(car::kMotorHolderTag), e.motor);
        board.add(car, x, ground, kCarScale);
        board.label(e.hero > 0 ? format("hero %i: body %i, wheel %i", e.hero, e.body, e.wheel)
                               : format("body %i, wheel %i, motor %i", e.body, e.wheel, e.motor),
                    x, ground - 10);
    }

    // Every wheel with its cap, every motor, every accessory of the catalogue.
    for (int n = 1; n <= 16; ++n) {
        eng::Sprite* wheel = eng::Sprite::createWithSpriteFrameName(car::wheelFrameName(n));
        eng::Sprite* bolt = eng::Sprite::createWithSpriteFrameName("garage-bolt.png");
        const eng::Size size = wheel->getContentSize();
        bolt->setPosition(size.width * 0.5f, size.height * 0.5f);
        wheel->addChild(bolt);
        const float x = 50 + (n - 1) * 78.0f;
        board.add(wheel, x, 235, 0.5f);
        board.label(format("wheel %i", n), x, 196, 11);
    }
    for (int m = 1; m <= 9; ++m) {
        eng::Sprite* holder = eng::Sprite::createWithSpriteFrameName(car::motorFrameName(m));
        holder->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        car::setMotor(holder, m);
        const float x = 70 + (m - 1) * 142.0f;
        board.add(holder, x, 108, 0.5f);
        board.label(format("motor %i", m), x, 102, 11);
    }
    const eng::ValueVector items = eng::FileUtils::getInstance().getValueVectorFromFile("accessories.plist");
    const float step = items.empty() ? 0.0f : 1240.0f / static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const eng::ValueMap& entry = items[i].asValueMap();
        auto found = entry.find("sprite");
        if (found == entry.end()) continue;
        const std::string frame = found->second.asString();
        eng::Sprite* item = eng::Sprite::createWithSpriteFrameName(frame);
        item->setName(frame);
        item->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        car::hangAccessory(item);
        const float x = 20 + step * (static_cast<float>(i) + 0.5f);
        board.add(item, x, 30, 0.44f);
        board.label(car::accessoryBaseName(frame), x, 24, 10);
    }
}

void buildOpponents(const Board& board) {
    constexpr int kPerRow = 5;
    constexpr float kCell = 1280.0f / kPerRow, kCarScale = 0.37f;
    const float grounds[] = {400.0f, 70.0f};
    for (float g : grounds) board.ground(g);
    for (int n = 1; n <= 10; ++n) {
        const int row = (n - 1) / kPerRow, column = (n - 1) % kPerRow;
        const float x = kCell * (column + 0.5f), ground = grounds[row];
        const std::string file = format("CompCars/CompCar-%i.ccbi", n);
        eng::Node* car = loadCar(file);
        if (!car) continue;
        dressOpponent(car, n);
        board.add(car, x, ground, kCarScale);
        board.label(format("CompCar-%i, hero %i", n, n), x, ground - 12, 14);
    }
}

}  // namespace

bool pageFromName(const std::string& name, Page& out) {
    if (name == "heroes")
        out = Page::Heroes;
    else if (name == "opponents")
        out = Page::Opponents;
    else
        return false;
    return true;
}

eng::Scene* buildScene(Page page, const eng::Size& design) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(206, 234, 250, 255), design.width, design.height));

    // The art's scale, measured on the car itself: the root of a car layout is
    // 640 points wide at 1x and content scale 1.
    Board board;
    board.node = eng::Node::create();
    if (eng::Node* probe = loadCar("DefaultCar.ccbi"); probe && probe->getContentSize().width > 0)
        board.unit = probe->getContentSize().width / 640.0f;
    const float fit =
        std::min(design.width / (kBoardWidth * board.unit), design.height / (kBoardHeight * board.unit));
    board.node->setScale(fit);
    board.node->setPosition((design.width - kBoardWidth * board.unit * fit) * 0.5f,
                            (design.height - kBoardHeight * board.unit * fit) * 0.5f);
    scene->addChild(board.node);

    if (page == Page::Heroes)
        buildHeroes(board);
    else
        buildOpponents(board);
    return scene;
}

}  // namespace tq::cargallery
