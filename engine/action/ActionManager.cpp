#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

// Layout: one Element per target holding its actions in the order they were
// added; elements are stepped in the order their targets first got an action.
//
// Removal never shifts anything while a step may be under way: a removed
// action leaves a null slot and an element without actions stays in place;
// both are compacted at the end of update() (or at the start of the next one
// for removals made between frames). Compaction keeps the order and recycles
// elements with their vectors' capacity, so a steady frame allocates nothing.
//
// Every slot carries the serial of the update during which it was added; an
// action added during a step starts at once but is first stepped in the next
// frame, whichever target it belongs to.

namespace eng {

namespace {
constexpr const char* kTag = "actions";
}

struct ActionManager::Impl {

    struct Slot {
        Action* action;  // retained; null once removed
        uint64_t serial;
    };
    struct Element {
        Node* target = nullptr;  // never dereferenced once live is 0: the node may be gone
        std::vector<Slot> slots;
        size_t live = 0;
        bool paused = false;
    };

    std::vector<std::unique_ptr<Element>> elements;  // stepping order
    std::vector<std::unique_ptr<Element>> spare;
    std::unordered_map<const Node*, Element*> byTarget;
    size_t liveTotal = 0;
    uint64_t serial = 0;
    bool updating = false;
    bool dirty = false;

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    Element* obtain(Node* target, bool paused) {
        if (Element* element = find(target)) {
            // An element whose actions are all gone is as good as absent (its
            // node may even have died and a new one taken its address).
            if (element->live == 0) element->paused = paused;
            return element;
        }
        std::unique_ptr<Element> element;
        if (!spare.empty()) {
            element = std::move(spare.back());
            spare.pop_back();
        } else {
            element = std::make_unique<Element>();
        }
        element->target = target;
        element->paused = paused;
        Element* raw = element.get();
        elements.push_back(std::move(element));
        byTarget.emplace(target, raw);
        return raw;
    }

    // Empties slot i: the action is stopped and released. Releasing may run
    // destructors (a call's captures) that come back into the manager; the
    // slot is already empty by then.
    void removeSlot(Element& element, size_t i) {
        Action* action = element.slots[i].action;
        element.slots[i].action = nullptr;
        --element.live;
        --liveTotal;
        dirty = true;
        action->stop();
        action->release();
    }

    void removeAllFrom(Element& element) {
        // Index loop: a nested call may add to or empty this element meanwhile.
        for (size_t i = 0; i < element.slots.size(); ++i)
            if (element.slots[i].action) removeSlot(element, i);
    }

    void compact() {
        if (!dirty || updating) return;
        dirty = false;
        size_t kept = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            Element& element = *elements[i];
            std::erase_if(element.slots, [](const Slot& slot) { return slot.action == nullptr; });
            if (element.live > 0) {
                if (kept != i) elements[kept] = std::move(elements[i]);
                ++kept;
                continue;
            }
            byTarget.erase(element.target);
            element.target = nullptr;
            element.paused = false;
            spare.push_back(std::move(elements[i]));
        }
        elements.resize(kept);
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Releasing the actions may destroy nodes, whose destructors call back in;
    // the manager is still whole while this runs.
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENG_LOGE(kTag, "addAction with a null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        ENG_LOGE(kTag, "addAction: the action is already running; run a clone() instead");
        return;
    }
    Impl::Element* element = impl_->obtain(target, paused);
    action->retain();
    element->slots.push_back({action, impl_->serial});
    ++element->live;
    ++impl_->liveTotal;
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < impl_->elements.size(); ++i) impl_->removeAllFrom(*impl_->elements[i]);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) impl_->removeAllFrom(*element);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Impl::Element* element = impl_->find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action == action) {
            impl_->removeSlot(*element, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        ENG_LOGE(kTag, "removeActionByTag with the invalid tag ignored");
        return;
    }
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) {
            impl_->removeSlot(*element, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        ENG_LOGE(kTag, "removeAllActionsByTag with the invalid tag ignored");
        return;
    }
    Impl::Element* element = impl_->find(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) impl_->removeSlot(*element, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    const Impl::Element* element = impl_->find(target);
    if (!element) return nullptr;
    for (const Impl::Slot& slot : element->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    return element ? element->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const { return impl_->liveTotal; }

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    if (m.updating) {
        ENG_LOGE(kTag, "update called from within an action step; ignored");
        return;
    }
    m.compact();  // removals made between frames
    m.updating = true;
    const uint64_t serial = ++m.serial;
    // Indices, not iterators: steps may append elements and slots (which are
    // skipped by their serial) but never remove any before compaction.
    for (size_t e = 0; e < m.elements.size(); ++e) {
        Impl::Element* element = m.elements[e].get();
        if (element->live == 0 || element->paused) continue;
        // Keeps the node alive through its own steps, so an action that
        // removes its node from the scene can finish its step safely.
        RefPtr<Node> keepTarget(element->target);
        for (size_t i = 0; i < element->slots.size() && element->live > 0 && !element->paused; ++i) {
            Action* action = element->slots[i].action;
            if (!action || element->slots[i].serial == serial) continue;
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The step may have removed the action (slot emptied) or re-added it
            // elsewhere; only a slot still holding it is finished here.
            if (element->slots[i].action == action && action->isDone()) m.removeSlot(*element, i);
        }
    }
    m.updating = false;
    m.compact();
}

}  // namespace eng
