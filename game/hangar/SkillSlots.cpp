/*
 * Fits the saved slot list to exactly three entries, so callers can index it directly.
 */
#include "game/hangar/SkillSlots.h"

#include "game/data/MyUtil.h"

namespace SkillSlots {

std::vector<int> read() {
    std::vector<int> slots = MyUtil::getSkillActiveInfo();
    slots.resize(kCount, kEmpty);
    return slots;
}

}  // namespace SkillSlots
