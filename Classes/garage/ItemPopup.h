#pragma once
// The item popup: offers one locked item (a body, wheel, motor, accessory or
// a hero with its default car) with a preview, its name, description and
// price, and buys it with coins. The scene that opens it adds it to its own
// layer at kPopupZ; the outcome reaches that scene only through the wallet's
// delegate (balance change, purchase, or not enough coins).
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

namespace eng {
class Node;
class Touch;
class Event;
}  // namespace eng

class ItemPopup : public eng::Layer {
  public:
    enum ItemType { Body = 0, Wheel = 1, Motor = 2, Accessory = 3, Hero = 4, NoPreview = 5 };

    /// Copies the entry and the kind into itemData and itemType, then builds the
    /// popup; null when it cannot be made.
    static ItemPopup* createPopup(const eng::ValueMap& item, ItemType type);
    bool init() override;
    const char* getClassName() const override { return "ItemPopup"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    /// The buy button's title: a three-digit price gets two leading spaces and a
    /// four-digit one a single space, so the digits line up beside the coin.
    static std::string priceTitle(int price);

    /// The entry shown by the last createPopup.
    static eng::ValueMap itemData;
    /// The kind given to the last createPopup; the buy button reads it.
    static ItemType itemType;

    /// Where callers put the popup (and the not-enough-coins popup) on their layer.
    static constexpr int kPopupZ = 999999;

  private:
    void buildPreview(eng::Node* window, float panelWidth, float panelHeight, std::string& title);
};
