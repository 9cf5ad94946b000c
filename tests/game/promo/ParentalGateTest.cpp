// The parental gate: its question and shuffled answers, and what each tap does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "PromoUiFixture.h"
#include "engine/base/Random.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "promo/NSInappManager.h"
#include "promo/ParentalGate.h"

using tq::test::PromoUiFixture;

namespace {

// Gates are made through NSInappManager::createCalc, whose two callbacks append to the lists
// below. A test taps the gate's buttons and then reads from the lists which action ran and how
// often.
class ParentalGateTest : public PromoUiFixture {
  protected:
    // The high z order puts the gate above whatever else a test has placed on the layer.
    ParentalGate* open() {
        ParentalGate* gate = NSInappManager::createCalc([this](eng::Ref* s) { right.push_back(s); },
                                                        [this](eng::Ref* s) { closed.push_back(s); });
        layer->addChild(gate, 9999920);
        frame();
        return gate;
    }
    // Finds an answer by its text because the order is shuffled: with 4 + 11 on the panel, 18
    // finds the wrong answer s + 3. Returns null when no button shows the value.
    eng::Button* buttonShowing(ParentalGate* gate, int value) {
        for (eng::Button* b : gate->answerButtons)
            if (b->getTitleText() == std::to_string(value)) return b;
        return nullptr;
    }
    // The senders passed to each callback; the size is the number of calls, and the entries
    // themselves may be null.
    std::vector<eng::Ref*> right, closed;
};

}  // namespace

// Tries 200 seeds, enough for each order of the answers to turn up. Both eng::Random and the C
// library's rand are seeded, so every round can be repeated.
TEST_F(ParentalGateTest, QuestionsStayInRangeAndTheAnswersAreAShuffleAroundTheSum) {
    std::set<std::array<int, 3>> orders;
    std::set<int> rightPositions;
    for (int seed = 0; seed < 200; ++seed) {
        eng::Random::seed(static_cast<uint32_t>(seed));
        std::srand(static_cast<unsigned>(seed));
        ParentalGate* gate = NSInappManager::createCalc([](eng::Ref*) {}, [](eng::Ref*) {});
        ASSERT_NE(gate, nullptr);
        ASSERT_GE(gate->a, 2);
        ASSERT_LE(gate->a, 9);
        ASSERT_GE(gate->b, 10);
        ASSERT_LE(gate->b, 15);
        const int s = gate->a + gate->b;
        std::array<int, 3> sorted = gate->options;
        std::sort(sorted.begin(), sorted.end());
        // With 4 + 11 the options sorted are 12, 15 and 18.
        ASSERT_EQ(sorted, (std::array<int, 3>{s - 3, s, s + 3}));  // the sum is always the middle value
        for (int k = 0; k < 3; ++k) {
            // Button k must show option k, or a tap would be judged by another button's number.
            ASSERT_EQ(gate->answerButtons[k]->getTitleText(), std::to_string(gate->options[k]));
            if (gate->options[k] == s) rightPositions.insert(k);
        }
        // Orders are stored relative to the sum, so different questions count as the same order:
        // 18, 15, 12 and 27, 24, 21 both become 3, 0, -3.
        orders.insert({gate->options[0] - s, gate->options[1] - s, gate->options[2] - s});
    }
    // Three answers have 3 * 2 * 1 = 6 orders.
    EXPECT_EQ(orders.size(), 6u);  // every order of the three answers turns up
    EXPECT_EQ(rightPositions.size(), 3u);

    // The smallest and the largest question.
    for (int s : {12, 24}) {
        // 12 is 2 + 10 and 24 is 9 + 15, the ends of the two ranges checked above.
        std::array<int, 3> sorted = ParentalGate::shuffledOptions(s);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 3>{s - 3, s, s + 3}));
    }
    // The same seeds give the same gate, so headless runs repeat.
    eng::Random::seed(5);
    std::srand(5);
    ParentalGate* first = NSInappManager::createCalc([](eng::Ref*) {}, [](eng::Ref*) {});
    eng::Random::seed(5);
    std::srand(5);
    ParentalGate* again = NSInappManager::createCalc([](eng::Ref*) {}, [](eng::Ref*) {});
    EXPECT_EQ(first->a, again->a);
    EXPECT_EQ(first->b, again->b);
    EXPECT_EQ(first->options, again->options);
}

TEST_F(ParentalGateTest, AWrongAnswerShakesItsButtonAndTheRightOneStillOpens) {
    ParentalGate* gate = open();
    const int s = gate->a + gate->b;
    const std::array<int, 3> order = gate->options;
    // The wrong answer is picked by value, so the test works for whatever question and order this
    // gate drew.
    eng::Button* wrong = buttonShowing(gate, s + 3);
    ASSERT_NE(wrong, nullptr);
    tap(wrong);
    EXPECT_TRUE(right.empty());
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(played("click.mp3"));
    EXPECT_TRUE(played("inapp-wrong.mp3"));
    EXPECT_EQ(wrong->getNumberOfRunningActions(), 1u);
    // Six frames are 0.1 s, by which time the first swing is past half of its 10 degrees.
    frame(6);
    EXPECT_LT(wrong->getRotation(), -5.0f);  // first to -10 degrees
    // After 36 frames, or 0.6 s, the shake must be over and the button exactly upright again.
    frame(30);
    EXPECT_FLOAT_EQ(wrong->getRotation(), 0.0f);
    EXPECT_EQ(gate->getParent(), layer);
    EXPECT_EQ(gate->options, order);  // same question, same order

    // Forgets the first tap's sounds, so the checks below can be met only by the second tap.
    sounds.clear();
    tap(buttonShowing(gate, s));
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0], nullptr);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(played("click.mp3"));
    EXPECT_TRUE(played("inapp-true.mp3"));
    // The gate has left the layer by the time the tap returns, before another frame runs.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    frame(2);  // the gate and its buttons go away with the frame
    EXPECT_EQ(right.size(), 1u);
}

// The close button calls its own callback once, with a null sender, and takes the gate off the
// layer within the tap.
TEST_F(ParentalGateTest, ClosingRunsOnlyTheCloseAction) {
    ParentalGate* gate = open();
    tap(gate->closeButton);
    EXPECT_TRUE(right.empty());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], nullptr);
    EXPECT_TRUE(played("click.mp3"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ParentalGateTest, TouchesOnThePanelOrTheDimmedAreaReachNothingBeneath) {
    int beneath = 0;
    auto* under = eng::EventListenerTouchOneByOne::create();
    // Counts every touch that gets past the gate to the layer it lies on.
    under->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++beneath;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, layer);
    ParentalGate* gate = open();
    tap(gate->panel);                  // the panel's middle: the second number
    tapAt(eng::Vec2(20, 20));          // the dimmed corner
    // The panel picture is 520 high, so centred on 360 it reaches up to 620 and a touch at 540 is
    // still on it.
    tapAt(eng::Vec2(640, 360 + 180));  // the panel's upper part
    EXPECT_EQ(beneath, 0);
    EXPECT_TRUE(right.empty());
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(gate->getParent(), layer);
    // With the gate gone the same corner tap does arrive, which proves that the zero above was the
    // gate's doing and not a dead listener.
    gate->removeFromParent();
    tapAt(eng::Vec2(20, 20));
    EXPECT_EQ(beneath, 1);
}
