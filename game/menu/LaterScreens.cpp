#include "LaterScreens.h"

namespace LaterScreens {

engine::Layer* signInDialog(bool /*claimed*/) {
    return nullptr;
}

engine::Layer* superSkillPage() {
    return nullptr;
}

engine::Layer* endlessEntryDialog() {
    return nullptr;
}

engine::Layer* rankUpPopUp() {
    return nullptr;
}

}  // namespace LaterScreens
