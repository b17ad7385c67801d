#include "SkillSlots.h"

#include "MyUtil.h"

namespace SkillSlots {

std::vector<int> read() {
    std::vector<int> slots = MyUtil::getSkillActiveInfo();
    slots.resize(kCount, kEmpty);
    return slots;
}

}  // namespace SkillSlots
