/*
 * Returns null for the page, so a caller must test the result.
 */
#include "LaterScreens.h"

namespace LaterScreens {

engine::Layer* superSkillPage() {
    return nullptr;
}

}  // namespace LaterScreens
