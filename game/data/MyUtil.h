#pragma once

#include "MyUtilAchievements.h"
#include "MyUtilBackgrounds.h"
#include "MyUtilBackpack.h"
#include "MyUtilBag.h"
#include "MyUtilBarrages.h"
#include "MyUtilBossWeapons.h"
#include "MyUtilBullets.h"
#include "MyUtilDrops.h"
#include "MyUtilEffects.h"
#include "MyUtilEnemyPlanes.h"
#include "MyUtilFighterAttack.h"
#include "MyUtilFighters.h"
#include "MyUtilFiles.h"
#include "MyUtilJewels.h"
#include "MyUtilLeaderboards.h"
#include "MyUtilOwnedFighters.h"
#include "MyUtilPacks.h"
#include "MyUtilProfile.h"
#include "MyUtilRewards.h"
#include "MyUtilSkills.h"
#include "MyUtilStageProperties.h"
#include "MyUtilStageRecords.h"
#include "MyUtilStages.h"
#include "MyUtilStories.h"
#include "MyUtilTexts.h"
#include "MyUtilTracks.h"

// The game's data class: every table getter and save operation, as static members. Each base
// holds the members of one table or save file; MyUtil is never instantiated.
class MyUtil final : public MyUtilFiles,
                     public MyUtilTexts,
                     public MyUtilProfile,
                     public MyUtilStageRecords,
                     public MyUtilBag,
                     public MyUtilSkills,
                     public MyUtilBackpack,
                     public MyUtilBullets,
                     public MyUtilBarrages,
                     public MyUtilEffects,
                     public MyUtilFighterAttack,
                     public MyUtilBossWeapons,
                     public MyUtilJewels,
                     public MyUtilEnemyPlanes,
                     public MyUtilTracks,
                     public MyUtilStages,
                     public MyUtilBackgrounds,
                     public MyUtilStageProperties,
                     public MyUtilDrops,
                     public MyUtilFighters,
                     public MyUtilOwnedFighters,
                     public MyUtilPacks,
                     public MyUtilRewards,
                     public MyUtilAchievements,
                     public MyUtilStories,
                     public MyUtilLeaderboards {
  public:
    MyUtil() = delete;
};
