/*
 * Builds parental gates for callers, who must add them to a parent, and supplies the touch
 * handlers that each gate's listener forwards to on one shared instance.
 */
#include "promo/NSInappManager.h"

#include <memory>

#include "engine/base/Ref.h"
#include "promo/ParentalGate.h"

NSInappManager* NSInappManager::getInstance() {
    // Made is local to this member function and so may use the private constructor, which
    // make_unique cannot.
    static NSInappManager* instance = [] {
        struct Made : NSInappManager {};
        return std::make_unique<Made>().release();  // never freed: the gate's listeners call it
    }();
    return instance;
}

ParentalGate* NSInappManager::createCalc(const Action& onRight, const Action& onClose) {
    return eng::createAutoreleased<ParentalGate>(onRight, onClose);
}

bool NSInappManager::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}
void NSInappManager::onTouchMoved(eng::Touch*, eng::Event*) {}
void NSInappManager::onTouchEnded(eng::Touch*, eng::Event*) {}
void NSInappManager::onTouchCancelled(eng::Touch*, eng::Event*) {}
