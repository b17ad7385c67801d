#pragma once

namespace engine {
class Layer;
}

// The menus open these screens, whose classes are not built yet: each factory makes nothing
// today, so its opener adds nothing, as for any factory that fails. Building a screen replaces
// its factory call at the one place that calls it.
namespace LaterScreens {

// The daily sign-in dialog; `claimed`: today's reward was already taken.
engine::Layer* signInDialog(bool claimed);
// The super-skill loadout page.
engine::Layer* superSkillPage();
// The paged stage map of the normal stages, opened on a chapter, and what the chapter chooser
// asks of it.
engine::Layer* stageMap(int page, bool returnedFromStage);
// Sets its page to the chapter and scrolls there, or jumps there when not `animated`.
void turnStageMap(engine::Layer* map, int chapter, bool animated);
// Whether a touch ending on a stage opens it.
void setStageTaps(engine::Layer* map, bool enabled);
// Registers its touch listener again, or removes it.
void setStageMapListening(engine::Layer* map, bool listening);
// Opens the pre-battle dialog of the next stage to play.
void openNextStage(engine::Layer* map);
// Recomputes the combat power it shows, and for the plane chosen.
void refreshStagePower(engine::Layer* map);
void setStagePlane(engine::Layer* map, int fid);

}  // namespace LaterScreens
