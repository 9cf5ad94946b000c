/*
 * Fills a grid of captioned cells with one subject each and returns the scene together with the
 * point where a touch is to be held. For each cell, addCell lays down background and caption and
 * hands back an empty node at the subject centre; the other helpers hang their nodes on it, so
 * their coordinates are offsets from that centre. Sprites name their pictures without a folder, so
 * the pictures must be written and the FileUtils root set before buildGallery runs.
 */
#include "tests/gallery/GalleryScene.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

namespace tq::gallery {

using namespace eng;

namespace {

// The last two are the dark backgrounds. addCell picks white caption text by comparing against
// exactly these two, so another dark colour has to be added to that test as well.
const Color4B kCellLight(250, 244, 230, 255), kCellBlue(222, 236, 250, 255), kCellDeep(40, 90, 150, 255),
    kCellNight(30, 34, 60, 255);
const Color4B kCaption(60, 60, 72, 255);

// A cell's background and caption; returns the node its subject goes into,
// with (0, 0) at the cell's subject centre.
Node* addCell(Scene* scene, int column, int row, const char* caption, Color4B background) {
    // Rows count from the top while y grows upwards: cell (4, 1) starts at x = 4 * 96 = 384, y =
    // (3 - 1 - 1) * 107 = 107.
    const Vec2 origin = cellOrigin(column, row);
    // One point smaller than the cell, so the clear colour draws the grid lines.
    LayerColor* cell = LayerColor::create(background, kCellWidth - 1, kCellHeight - 1);
    cell->setPosition(origin);
    scene->addChild(cell);
    Label* label = Label::createWithSystemFont(caption, "HelveticaNeue-Medium", 10);
    const bool dark = background == kCellDeep || background == kCellNight;
    label->setTextColor(dark ? Color4B::WHITE : kCaption);
    label->setPosition(origin + Vec2(kCellWidth / 2, 9));
    scene->addChild(label);
    // A sibling of the background, added after it and the caption, so whatever goes into this node
    // is drawn over both.
    Node* subject = Node::create();
    subject->setPosition(cellCentre(column, row));
    scene->addChild(subject);
    return subject;
}

// The position is relative to the parent. The sprite comes back so that the caller can go on to
// tint, rotate or animate it.
Sprite* addSprite(Node* parent, Sprite* sprite, Vec2 position, float scale = 1) {
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// Four upright bands of colour behind a clipping stencil.
void addClipped(Node* cell, float threshold) {
    // Both clipping cells share this mask and these bands; the alpha threshold is what sets their
    // pictures apart.
    ClippingNode* clip = ClippingNode::create(Sprite::create("gallery-mask.png"));
    clip->setAlphaThreshold(threshold);
    const Color4B bands[] = {{230, 70, 70, 255}, {250, 190, 40, 255}, {70, 190, 110, 255}, {70, 120, 230, 255}};
    for (int i = 0; i < 4; ++i) {
        LayerColor* band = LayerColor::create(bands[i], 16, 64);
        // Left edges fall at -32, -16, 0 and 16, so the bands cover a 64 x 64 square centred on
        // the subject node.
        band->setPosition(-32 + 16 * i, -32);
        clip->addChild(band);
    }
    cell->addChild(clip);
}

// An 80 x 60 canvas: pale paper, a blue wavy stroke of dabs, then an eraser
// stroke across it that rubs paint and paper out.
void addCanvas(Node* cell) {
    RenderTexture* canvas = RenderTexture::create(80, 60);
    // Without a canvas the cell keeps just its background and caption.
    if (!canvas) return;
    canvas->clear(Color4F(1.0f, 0.98f, 0.8f, 1.0f));
    // One sprite is the brush for both strokes. It gets no parent; the explicit visit calls draw
    // it into the canvas at the position it has at that moment.
    Sprite* dab = Sprite::create("gallery-dab.png");
    Renderer& r = canvas->begin();
    dab->setColor(Color3B(40, 90, 220));
    // 43 dabs, from x = 8 to x = 71; the sine keeps their centres between y = 16 and y = 44.
    for (float x = 8; x <= 72; x += 1.5f) {
        dab->setPosition(x, 30 + 14 * std::sin(x / 9));
        dab->visit(r, AffineTransform::IDENTITY);
    }
    // From here the same dab removes what lies beneath it, so this stroke has to come after the
    // paint. It runs down from (12, 50) towards (68, 10) and crosses the canvas centre (40, 30) at
    // about t = 0.5.
    dab->setBlendFunc(BlendFunc::ERASE);
    dab->setScale(1.4f);
    for (float t = 0; t <= 1; t += 0.02f) {
        dab->setPosition(12 + 56 * t, 50 - 40 * t);
        dab->visit(r, AffineTransform::IDENTITY);
    }
    canvas->end();
    cell->addChild(canvas);
}

// The strings cover Greek with Cyrillic, Vietnamese diacritics, Thai, and Chinese, Korean and
// Japanese in one line, so a single label may need glyphs from several scripts.
void addLabels(Node* cell) {
    const char* lines[] = {"Γειά Привет", "Xin chào", "สวัสดี", "你好 안녕 かな"};
    for (int i = 0; i < 4; ++i) {
        Label* label = Label::createWithSystemFont(lines[i], "HelveticaNeue-Bold", 12);
        label->setTextColor(Color4B(255, 252, 87, 255));
        // The y axis points up, so the offset (1, -1) drops the shadow to the lower right.
        label->enableShadow(Color4B::BLACK, Size(1, -1));
        label->setPosition(0, 30 - 19 * i);
        cell->addChild(label);
    }
}

// Makes the button of both button cells, so the idle and the held one start out alike and the
// touch alone makes them look different.
Button* addButton(Node* cell) {
    Button* button = Button::create("gallery-button.png", "gallery-button-pressed.png");
    // A negative zoom makes the button shrink while it is pressed.
    button->setZoomScale(-0.1f);
    button->setTitleText("Play");
    button->setTitleFontName("HelveticaNeue-Bold");
    button->setTitleFontSize(16);
    button->setTitleColor(Color3B(110, 60, 10));
    cell->addChild(button);
    return button;
}

// Three items at x = -30, 0 and 30. The middle one is switched to its selected picture by a direct
// call, with no touch involved.
void addMenu(Node* cell) {
    std::vector<MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        MenuItemImage* item = MenuItemImage::create("gallery-item.png", "gallery-item-selected.png");
        item->setPosition(-30 + 30 * i, 0);
        items.push_back(item);
    }
    items[1]->selected();  // as a game shows a chosen brush
    cell->addChild(Menu::createWithItems(items));
}

// An 80 x 30 window onto a row of five squares, scrolled 20 points left.
void addScrollRow(Node* cell) {
    // Two points larger than the scroll window on each side and added first, so it shows as a
    // border around it.
    LayerColor* frame = LayerColor::create(Color4B(90, 90, 100, 255), 84, 34);
    frame->setPosition(-42, -17);
    cell->addChild(frame);
    ScrollView* row = ScrollView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setContentSize(Size(80, 30));
    // The squares start at 0, 40, 80, 120 and 160 and the last ends at 190, so the row is wider
    // than the 80 point window and has room to scroll.
    row->setInnerContainerSize(Size(200, 30));
    row->setPosition(-40, -15);
    const Color4B colours[] = {
        {230, 60, 60, 255}, {60, 200, 90, 255}, {250, 250, 250, 255}, {140, 70, 200, 255}, {250, 190, 40, 255}};
    for (int i = 0; i < 5; ++i) {
        LayerColor* square = LayerColor::create(colours[i], 30, 30);
        square->setPosition(static_cast<float>(i * 40), 0);
        row->addChild(square);
    }
    // The window now shows 20 to 100 of the row: the last 10 points of the first square, the whole
    // second one and 20 points of the third.
    row->setInnerContainerPosition(Vec2(-20, 0));
    cell->addChild(row);
}

void addDrive(Node* cell) {
    LayerColor* road = LayerColor::create(Color4B(120, 120, 130, 255), 88, 6);
    road->setPosition(-44, -16);
    cell->addChild(road);
    for (float x : {-kDrive, 0.0f, kDrive}) {
        LayerColor* tick = LayerColor::create(Color4B(255, 255, 255, 255), 2, 6);
        // The tick is 2 points wide, so starting 1 point to the left centres it on x.
        tick->setPosition(x - 1, -16);
        cell->addChild(tick);
    }
    Sprite* car = addSprite(cell, Sprite::create("gallery-car.png"), Vec2(-kDrive, 0));
    // Each move ends where the other begins, so the loop has no jump. A full cycle takes 2 s; at
    // 1.5 s the car is on the middle tick again, heading left.
    car->runAction(RepeatForever::create(Sequence::create(MoveTo::create(kDriveSeconds, Vec2(kDrive, 0)),
                                                          MoveTo::create(kDriveSeconds, Vec2(-kDrive, 0)))));
}

}  // namespace

Gallery buildGallery(const std::string& dataDir) {
    // An empty folder stays empty, so that the file names remain relative instead of turning into
    // paths from the root.
    const std::string data = dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/";
    Gallery gallery;
    Scene* scene = Scene::create();
    gallery.scene = scene;
    // Must precede the "Sheet frames" cell, whose sprites look up star.png and ball.png by frame
    // name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(data + "sheet.plist");

    // Row 0: pictures and layers.
    addSprite(addCell(scene, 0, 0, "Sprite", kCellLight), Sprite::create("gallery-car.png"), Vec2(), 2);
    Node* frames = addCell(scene, 1, 0, "Sheet frames", kCellBlue);
    addSprite(frames, Sprite::createWithSpriteFrameName("star.png"), Vec2(-21, 0), 1.5f);
    addSprite(frames, Sprite::createWithSpriteFrameName("ball.png"), Vec2(22, 0), 1.5f);
    Sprite* tinted = addSprite(addCell(scene, 2, 0, "Tint + rotation", kCellLight), Sprite::create("gallery-car.png"),
                               Vec2(), 1.6f);
    tinted->setColor(Color3B(120, 200, 255));
    tinted->setRotation(-25);
    Node* layers = addCell(scene, 3, 0, "LayerColor", kCellBlue);
    LayerColor* base = LayerColor::create(Color4B(70, 190, 110, 255), 56, 40);
    base->setPosition(-34, -26);
    layers->addChild(base);
    LayerColor* glass = LayerColor::create(Color4B(240, 80, 150, 150), 36, 36);
    // With the anchor point honoured, (12, 8) is the middle of the square and not its bottom-left
    // corner. The glass therefore sticks out past the top and right edges of the base, showing its
    // translucency over two colours.
    glass->setIgnoreAnchorPointForPosition(false);
    glass->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    glass->setPosition(12, 8);
    glass->setRotation(30);
    layers->addChild(glass);
    addCanvas(addCell(scene, 4, 0, "RenderTexture", kCellBlue));  // blue shows through the rubbed-out stroke

    // Row 1: clipping, text and buttons.
    addClipped(addCell(scene, 0, 1, "Clip 0", kCellBlue), 0.0f);
    addClipped(addCell(scene, 1, 1, "Clip 0.8", kCellLight), 0.8f);
    addLabels(addCell(scene, 2, 1, "Label", kCellDeep));
    addButton(addCell(scene, 3, 1, "Button", kCellLight));
    addButton(addCell(scene, kHeldColumn, kHeldRow, "Button held", kCellBlue));
    // addButton leaves the button at its node's origin, so the cell centre, here (432, 169), is
    // also the button's position.
    gallery.heldPoint = cellCentre(kHeldColumn, kHeldRow);

    // Row 2: widgets and what moves.
    addMenu(addCell(scene, 0, 2, "Menu", kCellLight));
    addScrollRow(addCell(scene, 1, 2, "ScrollView", kCellBlue));
    ParticleSystem* sparks = ParticleSystem::create(data + "fountain.plist");
    sparks->setPosition(0, -34);
    addCell(scene, 2, 2, "Particles", kCellNight)->addChild(sparks);  // additive light shows on the dark
    SkeletonAnimation* buddy = SkeletonAnimation::createWithJsonFile(data + "buddy.json", data + "buddy.atlas");
    buddy->setPosition(0, -36);
    buddy->setScale(1.5f);
    buddy->setAnimation(0, "wave", true);
    addCell(scene, 3, 2, "Skeleton", kCellLight)->addChild(buddy);
    addDrive(addCell(scene, kDriveColumn, kDriveRow, "MoveTo", kCellBlue));
    return gallery;
}

}  // namespace tq::gallery
