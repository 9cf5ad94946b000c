/*
 * Runs a push button as a small state machine fed by one touch listener. onTouchBegan() stores the
 * claimed touch in touch_, and later moves and the end are accepted for that same touch.
 * pressReleased_ marks a touch that is still tracked but no longer presses. State changes end in
 * refreshLook(), which derives the shown sprite and the zoom from the flags and the loaded frames.
 * init() must succeed before pictures, size or title are used, since it makes the nodes they work
 * on.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {
constexpr const char* kTag = "Button";
}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

Button::~Button() = default;

bool Button::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);

    content_ = Node::create();
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    if (!content_ || !normal_ || !pressed_ || !disabled_) return false;
    content_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Fades and tints of the button reach the pictures and the title.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // content_ sits between the button and the sprites, so it has to cascade too, or a fade would
    // stop there.
    content_->setCascadeOpacityEnabled(true);
    content_->setCascadeColorEnabled(true);
    addChild(content_);
    for (Sprite* s : {normal_, pressed_, disabled_}) content_->addChild(s);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t, true); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);

    // Comes after the children exist, so that the override below places content_ and the sprites.
    setContentSize(Size::ZERO);
    refreshLook();
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureType type) {
    // The sprites must exist before loadTextures() fills them.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::describe(ValueMap& out) const {
    Node::describe(out);
    out["frame"] = Value(normalName_);
    out["text"] = Value(getTitleText());
}

// --- pictures -----------------------------------------------------------------

void Button::loadPicture(Sprite* sprite, std::string& nameOut, const std::string& name, TextureType type) {
    // Stored before the lookup, so the getters and describe() report the requested name even when
    // no picture is found.
    nameOut = name;
    if (name.empty()) {
        // A null frame marks the picture as absent: refreshLook() tests getSpriteFrame() and falls
        // back to the normal sprite.
        sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    } else if (type == TextureType::SPRITE_FRAME) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame) ENG_LOGW(kTag, "no sprite frame named \"%s\"; the picture is left empty", name.c_str());
        sprite->setSpriteFrame(frame);
    } else {
        sprite->setTexture(name);  // logs a missing file and empties the sprite
    }
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureType type) {
    loadPicture(normal_, normalName_, name, type);
    // Overrides a size set earlier by the caller. With a 100x40 picture, a button stretched to
    // 200x80 goes back to 100x40, and the touch area with it. The other two pictures leave the
    // size alone.
    setContentSize(normal_->getContentSize());
    refreshLook();
}

void Button::loadTexturePressed(const std::string& name, TextureType type) {
    loadPicture(pressed_, pressedName_, name, type);
    refreshLook();
}

void Button::loadTextureDisabled(const std::string& name, TextureType type) {
    loadPicture(disabled_, disabledName_, name, type);
    refreshLook();
}

void Button::setContentSize(const Size& size) {
    // Read before Node::setContentSize() overwrites contentSize_. Growing from 100x40 to 200x60
    // moves the centre from (50, 20) to (100, 30): a title at (50, 20) follows, one at (50, 25)
    // stays. The exact comparison works because getTitleLabel() computes the position with the
    // same expression.
    const Vec2 oldCentre(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
    Node::setContentSize(size);
    // Until init() has made content_, the sprites below are null as well.
    if (!content_) return;
    const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    content_->setContentSize(size);
    content_->setPosition(centre);
    // Pictures of another size (a disabled picture larger than the normal one)
    // stay centred on the button.
    for (Sprite* s : {normal_, pressed_, disabled_}) s->setPosition(centre);
    // A title nobody has moved stays centred.
    if (title_ && title_->getPosition() == oldCentre) title_->setPosition(centre);
}

// Disabled outranks highlighted, and a state without its own picture falls back to normal_. Call
// it after any change to enabled_, highlighted_, the zoom settings or a picture.
void Button::refreshLook() {
    const bool hasPressed = pressed_->getSpriteFrame() != nullptr;
    const bool hasDisabled = disabled_->getSpriteFrame() != nullptr;
    Sprite* shown = normal_;
    if (!enabled_ && hasDisabled)
        shown = disabled_;
    else if (enabled_ && highlighted_ && hasPressed)
        shown = pressed_;
    for (Sprite* s : {normal_, pressed_, disabled_}) s->setVisible(s == shown);
    const bool zoom = highlighted_ && pressedActionEnabled_;
    // The scale is set outright, not multiplied, so repeated calls do not add up; a scale put on
    // content_ by other code is lost here.
    content_->setScale(zoom ? 1.0f + zoomScale_ : 1.0f);
}

// --- state ----------------------------------------------------------------------

void Button::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // touch_ is kept on purpose: the rest of the touch is still matched but reports nothing more,
    // and enabling the button again does not revive this press.
    if (!enabled_ && touch_ && !pressReleased_) {
        // The callback may drop the last outside reference, and refreshLook() still runs
        // afterwards.
        RefPtr<Button> keep(this);
        releasePress();
        notify(TouchEventType::CANCELED);
    }
    // Needed even after releasePress(), which refreshes nothing if the finger had already slid off
    // and the highlight was out.
    refreshLook();
}

void Button::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    refreshLook();
}

void Button::setZoomScale(float scale) {
    // Below -1 the picture would turn inside out.
    if (!std::isfinite(scale) || scale <= -1.0f) {
        // Exactly -1 is refused too, since 1 + -1 would scale the content to zero. The previous
        // value stays in force.
        ENG_LOGW(kTag, "ignoring zoom scale %g (must be above -1)", scale);
        return;
    }
    zoomScale_ = scale;
    refreshLook();
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    refreshLook();
}

// --- title ------------------------------------------------------------------------

Label* Button::getTitleLabel() {
    // Each title setter comes through here, so even setTitleText("") makes the label, while
    // getTitleText() does not.
    if (!title_) {
        title_ = Label::create();
        if (!title_) return nullptr;
        title_->setPosition(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
        // As a child of content_ the title shares the pressed zoom; order 1 draws it over the
        // pictures.
        content_->addChild(title_, 1);
    }
    return title_;
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleText(const std::string& text) {
    if (Label* l = getTitleLabel()) l->setString(text);
}

void Button::setTitleFontName(const std::string& fontName) {
    if (Label* l = getTitleLabel()) l->setFontName(fontName);
}

void Button::setTitleFontSize(float points) {
    if (Label* l = getTitleLabel()) l->setFontSize(points);
}

void Button::setTitleColor(const Color3B& color) {
    if (Label* l = getTitleLabel()) l->setTextColor(Color4B(color));
}

void Button::setTitleAlignment(TextHAlignment alignment) {
    if (Label* l = getTitleLabel()) l->setHorizontalAlignment(alignment);
}

void Button::onExit() {
    Node::onExit();
    if (touch_) {
        // Clearing touch_ makes a late move or end of this touch fail the identity check.
        // Listeners are not told: releasePress() sends no event.
        touch_.reset();
        releasePress();
    }
}

// --- touches ------------------------------------------------------------------------

bool Button::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Button::hitTest(const Vec2& worldPoint) const {
    // Uses the button's own space, which the zoom on content_ does not alter. On a button 100 wide
    // with zoom -0.05 the drawn edge moves in to 97.5, yet a finger at 99 still counts as inside,
    // so the highlight does not flicker.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, contentSize_).containsPoint(local) &&
           ScrollView::isPointInsideEnclosingViews(this, worldPoint);
}

// Callers hold a RefPtr to the button, because members are read again after the first callback
// returns. The copy keeps the running function alive if its member is reassigned.
void Button::notify(TouchEventType type) {
    if (touchCallback_) {
        TouchCallback callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
    // Read after the touch callback, so a click listener set or removed there already counts for
    // this ENDED.
    if (type == TouchEventType::ENDED && clickCallback_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Button::releasePress() {
    // Leaves touch_ set; the caller decides whether the touch itself is forgotten.
    pressReleased_ = true;
    setHighlighted(false);
}

bool Button::onTouchBegan(Touch* touch) {
    // A held touch blocks a second finger. Returning false leaves the touch unclaimed.
    if (touch_ || !enabled_ || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    RefPtr<Button> keep(this);  // a callback may remove the button
    touch_ = touch;
    pressReleased_ = false;
    // State is set before any callback, so a BEGAN listener that disables the button gets CANCELED
    // at once through setEnabled().
    setHighlighted(true);
    if (ScrollView* view = ScrollView::findEnclosing(this)) view->interceptTouch(TouchPhase::Began, touch);
    notify(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (touch != touch_.get()) return;
    RefPtr<Button> keep(this);
    ScrollView* view = ScrollView::findEnclosing(this);
    // Asked before the pressReleased_ check, so the view goes on receiving the drag after the
    // press was cancelled.
    const bool viewTookOver = view && view->interceptTouch(TouchPhase::Moved, touch);
    if (pressReleased_) return;
    if (viewTookOver) {
        // Sets pressReleased_, so CANCELED is sent once and later moves stop at the check above.
        releasePress();
        notify(TouchEventType::CANCELED);
        return;
    }
    // Sliding off and back on turns the highlight off and on without ending the press; MOVED is
    // sent either way.
    setHighlighted(hitTest(touch->getLocation()));
    notify(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch, bool cancelled) {
    if (touch != touch_.get()) return;
    RefPtr<Button> keep(this);
    if (ScrollView* view = ScrollView::findEnclosing(this))
        view->interceptTouch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, touch);
    // Cleared before notify(), so a listener that disables the button does not set off a second
    // CANCELED from setEnabled().
    touch_.reset();
    // This press has already reported CANCELED; a second closing event would break the
    // one-end-per-press rule.
    if (pressReleased_) return;
    const bool inside = !cancelled && enabled_ && isVisibleInTree() && hitTest(touch->getLocation());
    releasePress();
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

}  // namespace eng
