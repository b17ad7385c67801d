#include "LaterScreens.h"

namespace LaterScreens {

engine::Layer* signInDialog(bool /*claimed*/) {
    return nullptr;
}

engine::Layer* superSkillPage() {
    return nullptr;
}

engine::Layer* stageMap(int /*page*/, bool /*returnedFromStage*/) {
    return nullptr;
}

void turnStageMap(engine::Layer* /*map*/, int /*chapter*/, bool /*animated*/) {}

void setStageTaps(engine::Layer* /*map*/, bool /*enabled*/) {}

void setStageMapListening(engine::Layer* /*map*/, bool /*listening*/) {}

void openNextStage(engine::Layer* /*map*/) {}

void refreshStagePower(engine::Layer* /*map*/) {}

void setStagePlane(engine::Layer* /*map*/, int /*fid*/) {}

}  // namespace LaterScreens
