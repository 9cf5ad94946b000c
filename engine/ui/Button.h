#pragma once
// Button: a picture that acts when a touch on it ends.
//
// Pictures. Three, each a picture file or a sprite frame of SpriteFrameCache,
// and each optional: normal; pressed, shown while a touch is held on the
// button; disabled, shown while the button is disabled. A missing pressed or
// disabled picture shows the normal one instead. The content size is the
// normal picture's size (zero without one), and the button's anchor is its
// middle. A picture that cannot be found logs one line naming it and shows
// nothing; the button still works.
//
// Touches. The button claims a touch that begins inside its content rectangle
// while it is enabled, it and every ancestor are visible and, inside a
// ScrollView, the touch lies in the view's visible area. It swallows what it
// claims. Listeners hear BEGAN when it claims, MOVED on every move, and at the
// end ENDED when the touch ends inside the enabled, visible button, CANCELED
// otherwise (released outside, cancelled, or the button was disabled or hidden
// meanwhile). Click listeners hear the ENDED only. Inside a ScrollView a drag
// that starts on the button may scroll the view instead: the view takes the
// touch over and the button reports CANCELED.
//
// Pressed zoom. While the touch is held inside, the pictures and the title
// are scaled by 1 + zoom scale about the button's centre (-0.05 shrinks by
// five percent, 0.1 grows by ten). The button node's own scale is left alone,
// so scale actions on the button (a pulse) and the zoom do not fight.
//
// Title. A Label made on first use, centred on the button until given a
// position of its own. Through getTitleLabel() any property of the label can
// be set: shadow, anchor, alignment, position (in the button's space).
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRasterizer.h"

namespace eng {

class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;

class Button : public Node {
  public:
    /// How a picture name is read: a picture file, or a frame of SpriteFrameCache.
    enum class TextureType { LOCAL_FILE, SPRITE_FRAME };
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    /// A button with no pictures yet.
    static Button* create();
    /// Empty names leave that picture out.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureType type = TextureType::LOCAL_FILE);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureType type);
    ~Button() override;

    /// Adds "frame" (the normal picture's name) and "text" (the title).
    void describe(ValueMap& out) const override;

    // --- pictures ------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::LOCAL_FILE);
    /// Replaces the normal picture (an empty name removes it); the content size follows.
    void loadTextureNormal(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    void loadTexturePressed(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    void loadTextureDisabled(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    /// The names last given ("" when none).
    const std::string& getNormalTextureName() const { return normalName_; }
    const std::string& getPressedTextureName() const { return pressedName_; }
    const std::string& getDisabledTextureName() const { return disabledName_; }

    // --- state -----------------------------------------------------------------
    /// A disabled button shows its disabled picture and claims no touch; a
    /// press under way when it is disabled reports CANCELED at once.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// True while a claimed touch is held inside the button.
    bool isHighlighted() const { return highlighted_; }

    // --- pressed zoom --------------------------------------------------------------
    /// The fraction added to the scale while pressed; 0 (the default) does not zoom.
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }
    /// Switches the pressed zoom on or off (on by default, so setting a zoom
    /// scale is enough).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    // --- title -------------------------------------------------------------------
    void setTitleText(const std::string& text);
    /// "" when the button has no title.
    std::string getTitleText() const;
    /// A font file (".ttf") or a system font name; see Label::setFontName.
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float points);
    void setTitleColor(const Color3B& color);
    void setTitleAlignment(TextHAlignment alignment);
    /// The title label, made (empty, centred, system sans) on first call.
    Label* getTitleLabel();
    /// The title label if one has been made, else nullptr.
    Label* peekTitleLabel() const { return title_; }

    // --- callbacks -------------------------------------------------------------------
    /// Replaces the touch listener; an empty function removes it.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// Replaces the click listener, called on ENDED after the touch listener.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    /// Whether a world point would hit the button (content rectangle, and the
    /// visible area of any ScrollView it is in); visibility is not checked.
    bool hitTest(const Vec2& worldPoint) const;

    void setContentSize(const Size& size) override;
    /// Leaving the scene mid-press forgets the touch (its end would never arrive).
    void onExit() override;

  protected:
    Button() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

  private:
    void loadPicture(Sprite* sprite, std::string& nameOut, const std::string& name, TextureType type);
    /// Shows the picture of the current state and applies the zoom.
    void refreshLook();
    void setHighlighted(bool highlighted);
    bool isVisibleInTree() const;
    /// Stops reacting to the current touch (CANCELED is sent by the caller).
    void releasePress();
    void notify(TouchEventType type);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);

    // Pictures and title hang under `content_`, which carries the pressed zoom.
    Node* content_ = nullptr;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::string normalName_, pressedName_, disabledName_;

    bool enabled_ = true;
    bool highlighted_ = false;
    float zoomScale_ = 0.0f;
    bool pressedActionEnabled_ = true;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<Touch> touch_;         // the claimed touch, until it ends
    bool pressReleased_ = false;  // the claimed touch no longer presses the button
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace eng
