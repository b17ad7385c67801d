#pragma once

#include "RoadSteps.h"

// The hangar road's super-skill step, from the start page's home view: the skill button opens
// the loadout page (which fills the empty slots), one skill in no slot is ticked into a slot,
// after one ticked skill is unticked when every open slot is taken, and the close button shuts
// the page. The log shows the slots before, on the open page and after.
namespace SuperSkillRoadStep {

bool equipSuperSkill(RoadSteps& steps);

}  // namespace SuperSkillRoadStep
