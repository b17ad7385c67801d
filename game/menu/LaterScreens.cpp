#include "LaterScreens.h"

namespace LaterScreens {

engine::Layer* signInDialog(bool /*claimed*/) {
    return nullptr;
}

engine::Layer* superSkillPage() {
    return nullptr;
}

}  // namespace LaterScreens
