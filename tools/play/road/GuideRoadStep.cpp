/*
 * Follows the new player's guides from the title screen: it lets the screen settle, has the first
 * stage played if a pointer asks for it, and then hands over to UpgradeGuideStep.
 */
#include "GuideRoadStep.h"

#include "MenuRoad.h"
#include "UpgradeGuideStep.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/StageChoose.h"

bool GuideRoadStep::follow(RoadSteps& steps, const std::function<bool()>& playFirstStage) {
    FirstShowLayer* title = MenuRoad::titleScreen();
    if (title == nullptr) {
        return steps.fail("the title screen FirstShowLayer is not open");
    }
    // The guide's pointer comes a frame after the screen.
    if (!steps.stepUntil([title] { return title->getNumberOfRunningActions() == 0; },
                         "the title screen FirstShowLayer did not settle")) {
        return false;
    }
    if (title->getChildByTag(StageChoose::kStartGuideTag) != nullptr) {
        // An empty function is a valid argument: the call then succeeds with the first stage still
        // waiting, and the upgrade guide is not followed.
        if (!playFirstStage) {
            return true;
        }
        steps.note("the new-player pointer waits on FirstShowLayer's start item: the first stage");
        if (!playFirstStage() || !MenuRoad(steps).toTitleScreen()) {
            return false;
        }
    }
    return UpgradeGuideStep::follow(steps);
}
