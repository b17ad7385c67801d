#pragma once

#include <vector>

#include "game/data/StoryModel.h"

// Stage stories: static members of MyUtil. Read afresh on every call.
class MyUtilStories {
  public:
    // The lines of every section of the kind (2 before the battle, 3 after it) in file order;
    // empty when the stage has no story file.
    static std::vector<StoryModel> getStoryVectorByType(int stageId, int kind);
};
