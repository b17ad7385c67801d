/*
 * Rebuilds the relative path from the absolute points at each start, then leaves the movement to
 * BezierBy.
 */
#include "engine/actions/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithConfig(duration, config);
    // Kept apart because starting overwrites _config; clone needs the untouched points.
    action->_absoluteConfig = config;
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(_duration, _absoluteConfig);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    _config.controlPoint_1 = _absoluteConfig.controlPoint_1 - start;
    _config.controlPoint_2 = _absoluteConfig.controlPoint_2 - start;
    // Starting at x = 10 with an end at x = 30 gives a relative end of 20.
    _config.endPosition = _absoluteConfig.endPosition - start;
}

}  // namespace engine
