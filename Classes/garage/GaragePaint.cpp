// Painting on the paint station: nine swatches, four brushes and a sponge;
// one paint canvas per body layer, clipped to the layer's picture; strokes of
// dabs with sparkles in the paint colour and a scrubbing loop.
#include <cmath>
#include <cstdio>

#include "core/AppManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"

namespace {
constexpr const char* kTag = "garage";
// Index of the paint panel among lentabg's children. It is the same number as the paint station in
// currentTab, where the drive hides the belt.
constexpr int kPaintPanel = 3;
constexpr int kBrushMenuTag = 987;
constexpr int kEraserMenuTag = 988;
constexpr int kSwatchHolderTag = 1;
// Stored in brushType while the sponge is chosen. It lies outside the brushes' 1 to 4, so range
// checks on the brush type leave it out, and drawDabs builds the picture name brush-666.png from
// it.
constexpr int kEraser = 666;
constexpr int kSwatches = 9;
// Swatch i, its shadow and its glow are siblings in one holder, told apart by tag: swatch 4 has
// tag 4, its shadow 104 and its glow 204. The offsets must stay larger than the number of
// swatches, or the tags would collide.
constexpr int kShadowTagOffset = 100, kGlowTagOffset = 200;
constexpr int kSparkleTags[4] = {991, 992, 993, 994};
const char* const kSparkleFiles[4] = {"default.plist", "stars.plist", "hearts.plist", "donuts.plist"};

// Brush 3 gives kSparkleTags[2], which is 993. The sponge's 666 falls outside the range and
// borrows brush 1's sparkles, which colourSparkles then tints differently.
int sparkleTagFor(int brushType) {
    return brushType >= 1 && brushType <= 4 ? kSparkleTags[brushType - 1] : 991;
}

// Spreads the swatches by tenths of the holder's width: swatch 0 sits at 0.1 and swatch 8 at 0.9,
// so nine fill the row with equal margins. A tenth swatch would land on the right edge.
eng::Vec2 restingPlace(const eng::Node* holder, int i) {
    const eng::Size s = holder->getContentSize();
    return {(i + 1) * 0.1f * s.width, 0.5f * s.height};
}
// Must keep the same x as restingPlace, so that a chosen swatch moves straight up, from half the
// holder's height to 0.7 of it.
eng::Vec2 raisedPlace(const eng::Node* holder, int i) {
    const eng::Size s = holder->getContentSize();
    return {(i + 1) * 0.1f * s.width, 0.7f * s.height};
}

// Finds the texture by the tag 1 that masked() gives it. A null canvas is accepted, since
// paintCanvases holds null for a body layer the car lacks; callers must test the result.
eng::RenderTexture* canvasTexture(eng::ClippingNode* canvas) {
    return canvas ? dynamic_cast<eng::RenderTexture*>(canvas->getChildByTag(1)) : nullptr;
}

// Hero 2, layer 1 and number 57 give "2-canvas1-57.png". Three 32-bit integers at their longest,
// with the fixed text, need 46 bytes including the terminator, so 64 cannot cut the name short.
std::string canvasImageName(int hero, int layer, int rand) {
    char name[64];
    std::snprintf(name, sizeof name, "%i-canvas%i-%i.png", hero, layer, rand);
    return name;
}
}  // namespace

// Picks the panel by its position in the child list, not by a tag, so adding or reordering
// children of lentabg ahead of it changes which panel is found. The size test gives null when
// there are fewer than four children.
eng::Node* GarageScene::paintPanel() const {
    if (!lentabg || lentabg->getChildren().size() <= kPaintPanel) return nullptr;
    return lentabg->getChildren()[kPaintPanel];
}
eng::Node* GarageScene::swatchHolder() const {
    eng::Node* panel = paintPanel();
    return panel ? panel->getChildByTag(kSwatchHolderTag) : nullptr;
}
// Two nested nodes carry the same tag: the outer one is a child of the panel, and the menu with
// the brush items is the child inside it. Both lookups are needed.
eng::Node* GarageScene::brushMenu() const {
    eng::Node* panel = paintPanel();
    eng::Node* node = panel ? panel->getChildByTag(kBrushMenuTag) : nullptr;
    return node ? node->getChildByTag(kBrushMenuTag) : nullptr;
}
// Unlike the brushes, the sponge's item is taken as the first child of its menu, whatever its tag,
// so it has to stay first there.
eng::MenuItem* GarageScene::eraserItem() const {
    eng::Node* panel = paintPanel();
    eng::Node* menu = panel ? panel->getChildByTag(kEraserMenuTag) : nullptr;
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(menu->getChildren().front());
}

// Fills the swatch holder and gives brush 1 its selected look. Each call adds a fresh set of
// sprites without removing earlier ones, and brushType itself is not written here.
void GarageScene::createItems() {
    eng::Node* holder = swatchHolder();
    if (!holder) {
        ENG_LOGW(kTag, "the paint panel has no swatch holder (tag 1); no swatches");
    } else {
        // Stops at the shorter of nine and the palette's length, so palette[i] stays in range.
        // With fewer colours the later tags have no node, which the lookups by tag tolerate.
        for (int i = 0; i < kSwatches && i < static_cast<int>(palette.size()); ++i) {
            const eng::Vec2 rest = restingPlace(holder, i);
            eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName("paint-color-shad.png");
            shadow->setTag(i + kShadowTagOffset);
            shadow->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
            shadow->setPosition(rest);
            holder->addChild(shadow);
            eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName("paint-color-glow.png");
            glow->setTag(i + kGlowTagOffset);
            glow->setAnchorPoint(eng::Vec2(0.5f, 0.2f));
            glow->setPosition(rest);
            glow->setVisible(false);
            holder->addChild(glow);
            eng::Sprite* swatch = eng::Sprite::createWithSpriteFrameName("paint-color-mask.png");
            swatch->setTag(i);
            swatch->setColor(palette[i]);
            swatch->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
            swatch->setPosition(rest);
            eng::Sprite* gloss = eng::Sprite::createWithSpriteFrameName("paint-color-alfa.png");
            gloss->setPosition(0.5f * swatch->getContentSize().width, 0.5f * swatch->getContentSize().height);
            // The gloss is a child of the swatch, so it rides along when the swatch rises, while
            // the shadow and glow are siblings and stay at the resting place.
            swatch->addChild(gloss);
            holder->addChild(swatch);
        }
    }
    if (eng::Node* menu = brushMenu()) {
        for (eng::Node* child : menu->getChildren())
            if (auto* item = dynamic_cast<eng::MenuItem*>(child))
                item->getTag() == 1 ? item->selected() : item->unselected();
    }
}

// Safe to call on a swatch that is already down: it then moves to where it stands. That move still
// counts as a running action for 0.2 seconds, during which paintTouchBegan passes over the swatch.
void GarageScene::restSwatch(int i) {
    eng::Node* holder = swatchHolder();
    if (!holder) return;
    if (eng::Node* swatch = holder->getChildByTag(i)) {
        // Ends a rise still under way; otherwise two moves would pull the swatch towards different
        // places at once.
        swatch->stopAllActions();
        swatch->runAction(eng::MoveTo::create(0.2f, restingPlace(holder, i)));
    }
    if (eng::Node* shadow = holder->getChildByTag(i + kShadowTagOffset)) shadow->setVisible(true);
    if (eng::Node* glow = holder->getChildByTag(i + kGlowTagOffset)) glow->setVisible(false);
}

// An index outside the palette changes nothing. Otherwise the chosen swatch rises and swaps its
// shadow for the glow, and all the others are put to rest.
void GarageScene::setCurrentColor(int chosen) {
    if (chosen < 0 || chosen >= static_cast<int>(palette.size())) return;
    // Choosing a colour puts the sponge away, because the eraser ignores colour. Brush 1 is taken
    // up, not the brush held before the sponge, as that one is not remembered.
    if (brushType == kEraser) {
        brushType = 1;
        if (eng::Node* menu = brushMenu())
            for (eng::Node* child : menu->getChildren())
                if (auto* item = dynamic_cast<eng::MenuItem*>(child))
                    item->getTag() == 1 ? item->selected() : item->unselected();
        if (eng::MenuItem* eraser = eraserItem()) eraser->unselected();
    }
    for (int i = 0; i < kSwatches; ++i)
        if (i != chosen) restSwatch(i);
    // Set before the holder is looked up, so the colour changes even when there is no panel to
    // show it on.
    paintColor = palette[chosen];
    eng::Node* holder = swatchHolder();
    if (!holder) return;
    if (eng::Node* swatch = holder->getChildByTag(chosen)) {
        swatch->stopAllActions();
        swatch->runAction(eng::MoveTo::create(0.2f, raisedPlace(holder, chosen)));
    }
    if (eng::Node* shadow = holder->getChildByTag(chosen + kShadowTagOffset)) shadow->setVisible(false);
    if (eng::Node* glow = holder->getChildByTag(chosen + kGlowTagOffset)) glow->setVisible(true);
}

// The item's tag becomes brushType directly, so the tags in the menu must match the brush pictures
// and the 1 to 4 that sparkleTagFor and dabJitter expect.
void GarageScene::selectBrush(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    // The whole menu is deselected first and the sender selected afterwards; the other order would
    // clear the new choice too.
    if (eng::Node* menu = item->getParent())
        for (eng::Node* child : menu->getChildren())
            if (auto* other = dynamic_cast<eng::MenuItem*>(child)) other->unselected();
    eng::AudioEngine::play2d("garage-paint-brush.mp3", false, 1.0f);
    item->selected();
    brushType = item->getTag();
    if (eng::MenuItem* eraser = eraserItem()) eraser->unselected();
}

// Lowers every swatch and deselects every brush, so the sponge alone looks chosen. paintColor
// keeps its value, and a brush picked next paints with it.
void GarageScene::selectErase(eng::Ref* sender) {
    if (eng::Node* menu = brushMenu())
        for (eng::Node* child : menu->getChildren())
            if (auto* item = dynamic_cast<eng::MenuItem*>(child)) item->unselected();
    for (int i = 0; i < kSwatches; ++i) restSwatch(i);
    eng::AudioEngine::play2d("garage-erase-click.mp3", false, 1.0f);
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->selected();
    brushType = kEraser;
}

// Builds the canvases, restores saved paint into them, then adds the sponge and sparkles. The
// car's body layers, its children tagged 1 to 3, must already be there. Call it once per car: it
// adds new nodes each time and does not remove old ones.
void GarageScene::masked() {
    for (int k = 1; k <= 3; ++k) {
        auto* layer = dynamic_cast<eng::Sprite*>(car->getChildByTag(k));
        // Layer k is kept at index k - 1. The entry is cleared before the layer is tested, so a
        // missing layer leaves null and not a stale pointer.
        paintCanvases[k - 1] = nullptr;
        if (!layer) continue;
        eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName(layer->getFrameName());
        eng::ClippingNode* canvas = eng::ClippingNode::create(stencil);
        canvas->setAlphaThreshold(0.0f);
        canvas->setTag(car::kCanvasTag);
        const eng::Rect box = layer->getBoundingBox();
        canvas->setPosition(0.5f * box.size.width, 0.5f * box.size.height);
        layer->addChild(canvas, 1);
        // The canvas goes in at order 1, so the shade is lifted to 2 to keep the body's shading
        // visible over the paint.
        if (eng::Node* shade = layer->getChildByTag(car::kShadeTag)) layer->reorderChild(shade, 2);
        const eng::Size size = stencil->getContentSize();
        // The texture has the size of the layer's picture, which lets drawDabs use points in the
        // layer's own space as texture positions without scaling.
        eng::RenderTexture* texture =
            eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (texture) {
            texture->setTag(1);
            texture->setVisible(false);  // shown once it holds paint, so a clean canvas costs no drawing
            canvas->addChild(texture);
        }
        paintCanvases[k - 1] = canvas;
    }
    // The saved paint.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // A savedRand of zero or less means no saved paint is looked for. Each canvas is restored on
    // its own, so one absent or unusable file does not stop the others.
    for (int k = 1; k <= 3 && savedRand > 0; ++k) {
        eng::RenderTexture* texture = canvasTexture(paintCanvases[k - 1]);
        const std::string path = files.getWritablePath() + canvasImageName(garage::persNum, k, savedRand);
        if (!texture || !files.isFileExist(path)) continue;
        eng::Image image;
        if (!image.initWithFile(path)) continue;  // not a picture: the canvas stays clear
        // A picture of another size would not line up with the body, so it is refused and not
        // stretched.
        if (image.getWidth() != texture->getPixelsWide() || image.getHeight() != texture->getPixelsHigh()) {
            ENG_LOGW(kTag, "%s is %ix%i, not the canvas's %ix%i; that canvas stays clear", path.c_str(),
                     image.getWidth(), image.getHeight(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        eng::RefPtr<eng::Texture> pixels(eng::Texture::createWithImage(image));
        if (!pixels) continue;
        eng::Sprite* picture = eng::Sprite::createWithTexture(pixels.get());
        picture->setBlendFunc(eng::BlendFunc::DISABLE);  // the saved pixels exactly, not blended over
        picture->setPosition(0.5f * texture->getContentSize().width, 0.5f * texture->getContentSize().height);
        // The texture is cleared to full transparency before the picture is drawn, and only then
        // shown; begin and end must enclose the visit for it to land in the texture.
        texture->clear(eng::Color4F(0, 0, 0, 0));
        eng::Renderer& renderer = texture->begin();
        picture->visit(renderer, eng::AffineTransform::IDENTITY);
        texture->end();
        texture->setVisible(true);
    }

    // The sponge and the four brushes' sparkles.
    sponge = eng::Sprite::createWithSpriteFrameName("garage-sponge.png");
    sponge->setVisible(false);
    sponge->setAnchorPoint(eng::Vec2(0.5f, 0.4f));
    addChild(sponge, 2);
    for (int i = 0; i < 4; ++i) {
        eng::ParticleSystem* sparkles = eng::ParticleSystem::create(kSparkleFiles[i]);
        if (!sparkles) continue;
        sparkles->setTag(kSparkleTags[i]);
        // The systems are created stopped and hidden; paintTouchBegan shows and restarts the one
        // that fits the brush.
        sparkles->stopSystem();
        sparkles->setVisible(false);
        addChild(sparkles, 3);
    }
}

// Call it after a body layer has changed its picture, or the paint stays clipped to the old
// outline. Only the stencil is replaced: the texture and the paint in it are kept.
void GarageScene::updateMask(int layer) {
    if (layer < 1 || layer > 3 || !paintCanvases[layer - 1]) return;
    auto* body = dynamic_cast<eng::Sprite*>(car->getChildByTag(layer));
    if (!body) return;
    paintCanvases[layer - 1]->setStencil(eng::Sprite::createWithSpriteFrameName(body->getFrameName()));
}

// Here t is a distance from a, not a fraction. From (10, 20) to (40, 60) the distance is 50, so t
// = 25 gives dx = 15 and dy = 20, and the point (25, 40). A t beyond the distance would overshoot
// b.
eng::Vec2 GarageScene::pointOnLine(eng::Vec2 a, eng::Vec2 b, float t) {
    const float distance = a.distance(b);
    // Equal points would divide by zero below.
    if (distance == 0) return a;
    const float dx = std::fabs(b.x - a.x) * t / distance, dy = std::fabs(b.y - a.y) * t / distance;
    return {a.x < b.x ? a.x + dx : a.x - dx, a.y < b.y ? a.y + dy : a.y - dy};
}

// Over a distance of 50 with spacing 16, t runs 0, 16, 32, 48 and gives four points. The end
// itself is added only when it falls on a step; the next movement starts there, so the stroke has
// no gap. Equal ends give one point.
void GarageScene::strokePoints(eng::Vec2 a, eng::Vec2 b, float spacing, std::vector<eng::Vec2>& out) {
    out.clear();
    // With a spacing of zero or less, t would never pass d and the loop would not end.
    if (spacing <= 0) return;
    const float d = a.distance(b);
    for (int i = 0;; ++i) {
        const float t = static_cast<float>(i) * spacing;
        if (t > d) break;
        out.push_back(pointOnLine(a, b, t));
    }
}

// Brushes 2 to 4 scatter their dabs, while brush 1 and the sponge hit the exact point. A random
// value of 0.75 gives 0.75 * 120 - 60 = 30, times S.
eng::Vec2 GarageScene::dabJitter(int type, float S) {
    if (type < 2 || type > 4) return eng::Vec2::ZERO;
    // A fraction of [0, 1) onto [-60 S, 60 S).
    const float x = static_cast<float>(eng::Random::random01() * 120.0 - 60.0) * S;
    const float y = static_cast<float>(eng::Random::random01() * 120.0 - 60.0) * S;
    return {x, y};
}

// Takes points in world space and draws them on all three canvases, since a dab may straddle
// several body layers; each canvas's stencil limits what shows. The brush, colour and blending are
// read once and hold for the whole batch.
void GarageScene::drawDabs(const std::vector<eng::Vec2>& points) {
    if (points.empty()) return;
    const float S = AppManager::getInstance()->assetScale;
    const bool eraser = brushType == kEraser;
    char file[32];
    std::snprintf(file, sizeof file, "brush-%i.png", brushType);
    eng::Sprite* dab = eng::Sprite::create(file);
    dab->setColor(paintColor);
    // Brushes 2 to 4 paint at 180 of 255, about 71 percent, so overlapping dabs build up. The
    // sponge needs full opacity because its alpha decides how much it removes.
    dab->setOpacity(brushType == 1 || eraser ? 255 : 180);
    // The dab adds nothing of its own and scales what is there by one minus its alpha: where it is
    // opaque the paint goes to zero, and at alpha 0.25 three quarters remain.
    if (eraser) dab->setBlendFunc(eng::BlendFunc{eng::BlendFunc::ZERO, eng::BlendFunc::ONE_MINUS_SRC_ALPHA});
    // One pass per canvas: every dab of the movement drawn in turn, as if each were drawn alone.
    for (int k = 1; k <= 3; ++k) {
        eng::RenderTexture* texture = canvasTexture(paintCanvases[k - 1]);
        eng::Node* layer = car->getChildByTag(k);
        if (!texture || !layer) continue;
        texture->setVisible(true);
        eng::Renderer& renderer = texture->begin();
        for (const eng::Vec2& p : points) {
            // The conversion uses each layer's current transform, so paint follows the body even
            // if the car is tilted. The jitter is drawn anew for each canvas, so a scattered dab
            // lands at a different offset on each layer.
            dab->setPosition(layer->convertToNodeSpace(p) + dabJitter(brushType, S));
            dab->visit(renderer, eng::AffineTransform::IDENTITY);
        }
        texture->end();
    }
}

namespace {
// The end colour is the start colour at alpha 0, so paint sparkles fade without changing hue. The
// sponge gets fixed pale tints in place of paintColor.
void colourSparkles(eng::ParticleSystem* sparkles, bool eraser, eng::Color3B paint) {
    if (eraser) {
        sparkles->setStartColor(eng::Color4F(0.867f, 0.965f, 0.98f, 1.0f));
        sparkles->setEndColor(eng::Color4F(0.918f, 0.976f, 0.988f, 0.0f));
    } else {
        const float r = paint.r / 255.0f, g = paint.g / 255.0f, b = paint.b / 255.0f;
        sparkles->setStartColor(eng::Color4F(r, g, b, 1.0f));
        sparkles->setEndColor(eng::Color4F(r, g, b, 0.0f));
    }
}
}  // namespace

// Swatches are tried before painting, so a tap on one chooses its colour and leaves no dab. False
// means that no stroke has begun; true means the first dab is down.
bool GarageScene::paintTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touch->getLocation();
    if (eng::Node* holder = swatchHolder()) {
        const eng::Vec2 local = holder->convertToNodeSpace(p);
        for (int i = 0; i < kSwatches; ++i) {
            eng::Node* swatch = holder->getChildByTag(i);
            // A swatch in motion does not answer, so a repeated tap cannot restart its move or
            // replay the sound.
            if (!swatch || swatch->getNumberOfRunningActions() > 0 ||
                !swatch->getBoundingBox().containsPoint(local))
                continue;
            eng::AudioEngine::play2d("garage-paint-select.mp3", false, 1.0f);
            setCurrentColor(i);
            garage::touchActive = false;
            return false;
        }
    }
    const bool eraser = brushType == kEraser;
    if (eraser && sponge) {
        sponge->setVisible(true);
        sponge->setPosition(p);
    }
    if (auto* sparkles = dynamic_cast<eng::ParticleSystem*>(getChildByTag(sparkleTagFor(brushType)))) {
        sparkles->setVisible(true);
        sparkles->resetSystem();
        colourSparkles(sparkles, eraser, paintColor);
        sparkles->setPosition(p);
    }
    drawDabs({p});
    return true;
}

// Touch positions arrive in jumps, so the path since the last position is filled with dabs 16
// units apart, times the asset scale: at scale 2, every 32.
void GarageScene::paintTouchMoved(eng::Touch* touch) {
    const bool eraser = brushType == kEraser;
    // A negative id means no loop is playing. Starting it here and not in paintTouchBegan keeps a
    // plain tap silent, and the stored id prevents a second loop on later moves.
    if (garage::paintLoopId < 0) {
        const bool ios = AppManager::getInstance()->isIOS;
        const char* loop = eraser ? (ios ? "garage-erase-move.mp3" : "garage-erase-move.ogg")
                                  : (ios ? "garage-paint-move.mp3" : "garage-paint-move.ogg");
        garage::paintLoopId = eng::AudioEngine::play2d(loop, true, 1.0f);
    }
    const eng::Vec2 a = touch->getPreviousLocation(), b = touch->getLocation();
    if (eraser && sponge) {
        sponge->setVisible(true);
        sponge->setPosition(b);
    }
    if (auto* sparkles = dynamic_cast<eng::ParticleSystem*>(getChildByTag(sparkleTagFor(brushType)))) {
        colourSparkles(sparkles, eraser, paintColor);
        // For the sponge the sparkles sit a quarter of its height above the touch; for a brush
        // they sit on the touch itself.
        sparkles->setPosition(eraser && sponge ? eng::Vec2(b.x, b.y + 0.25f * sponge->getContentSize().height)
                                               : b);
    }
    thread_local std::vector<eng::Vec2> points;  // reused: a stroke allocates nothing once warm
    strokePoints(a, b, 16.0f * AppManager::getInstance()->assetScale, points);
    drawDabs(points);
}

// Stops the sparkles of the current brush, then lets the hero react at most once in three seconds,
// however many strokes end in that time.
void GarageScene::paintTouchEnded() {
    if (auto* sparkles = dynamic_cast<eng::ParticleSystem*>(getChildByTag(sparkleTagFor(brushType))))
        sparkles->stopSystem();
    if (garage::paintReactionLock || !heroSkeleton) return;
    garage::paintReactionLock = true;
    heroReaction("Painting");
    // The lock is released by an action on the hero, so stopping that node's actions within the
    // three seconds would leave it set and silence later reactions.
    heroSkeleton->runAction(eng::Sequence::create(
        eng::DelayTime::create(3.0f), eng::CallFunc::create([] { garage::paintReactionLock = false; })));
}
