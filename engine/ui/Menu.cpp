/*
 * Turns one touch at a time into selecting and activating child items. The listener made in init()
 * stores the claimed touch in touch_, looks up the item under it with itemAt(), and passes each
 * change through select(), which keeps selectedItem_ and the items' own state in step.
 */
#include "engine/ui/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace eng {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

Menu::~Menu() = default;

bool Menu::init() {
    return init(std::vector<MenuItem*>{});
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items)
        if (item) addChild(item);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // While one touch is held, a second finger is refused.
        if (touch_ || !enabled_ || !isVisibleInTree()) return false;
        MenuItem* item = itemAt(touch->getLocation());
        if (!item) return false;
        touch_ = touch;
        select(item);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (touch == touch_.get()) select(itemAt(touch->getLocation()));
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        if (touch != touch_.get()) return;
        RefPtr<Menu> keep(this);  // the item's callback may remove the menu
        touch_.reset();
        // Taken before select(nullptr) empties selectedItem_; this reference also keeps the item
        // alive through activate().
        RefPtr<MenuItem> item = selectedItem_;
        select(nullptr);
        if (item && enabled_ && isVisibleInTree()) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) {
        if (touch != touch_.get()) return;
        touch_.reset();
        select(nullptr);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::onExit() {
    Layer::onExit();
    touch_.reset();
    select(nullptr);
}

bool Menu::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Children that are not MenuItems are passed over, and so are hidden or disabled items, which lets
// an item beneath them be hit.
MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Topmost first: the reverse of the drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getTouchRect().containsPoint(item->convertToNodeSpace(worldPoint)) &&
            ScrollView::isPointInsideEnclosingViews(item, worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item end here, so selected() is not repeated. Sliding from A to B and then
    // off calls A.unselected(), B.selected(), B.unselected().
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

}  // namespace eng
