#include "LaterScreens.h"

namespace LaterScreens {

engine::Layer* signInDialog(bool /*claimed*/) {
    return nullptr;
}

}  // namespace LaterScreens
