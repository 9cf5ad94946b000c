#pragma once
// The finish popup shown over the race when the player crosses the line,
// with the racers' result records in finishing order. This form is a dimmed
// layer that swallows every touch and keeps the records and the point the
// reward flies to; the back key still leaves the race.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

class FinishPopup : public eng::Layer {
  public:
    /// A new popup, autoreleased, showing `rows` (race result records); the
    /// reward's coins fly to `target` (race layer points).
    static FinishPopup* createPopup(std::vector<eng::Value> rows, eng::Vec2 target);
    bool init() override;
    const char* getClassName() const override { return "FinishPopup"; }

    const std::vector<eng::Value>& getRows() const { return rows_; }
    /// Where the reward's coins fly to; (0, 0) until createPopup sets it.
    eng::Vec2 coinTarget;

  private:
    std::vector<eng::Value> rows_;
};
