/*
 * Joins the per-table classes into one name, so that callers write MyUtil::getBulletById or
 * MyUtil::readJsonTable without knowing which base declares the member. The table sources use the
 * same route to reach each other: the bag code, for example, reads its tables and writes its save
 * through MyUtil. A static name declared in two of the bases makes MyUtil::name ambiguous and
 * stops the build where it is used, so a new member needs a name that is unique across the bases.
 * The base headers cannot include this one, since it needs them complete; their .cpp files include
 * it instead.
 */
#pragma once

#include "game/data/MyUtilAchievements.h"
#include "game/data/MyUtilBackgrounds.h"
#include "game/data/MyUtilBackpack.h"
#include "game/data/MyUtilBag.h"
#include "game/data/MyUtilBarrages.h"
#include "game/data/MyUtilBossWeapons.h"
#include "game/data/MyUtilBullets.h"
#include "game/data/MyUtilDrops.h"
#include "game/data/MyUtilEffects.h"
#include "game/data/MyUtilEnemyPlanes.h"
#include "game/data/MyUtilFighterAttack.h"
#include "game/data/MyUtilFighters.h"
#include "game/data/MyUtilFiles.h"
#include "game/data/MyUtilJewels.h"
#include "game/data/MyUtilLeaderboards.h"
#include "game/data/MyUtilOwnedFighters.h"
#include "game/data/MyUtilPacks.h"
#include "game/data/MyUtilProfile.h"
#include "game/data/MyUtilRewards.h"
#include "game/data/MyUtilSkills.h"
#include "game/data/MyUtilStageProperties.h"
#include "game/data/MyUtilStageRecords.h"
#include "game/data/MyUtilStages.h"
#include "game/data/MyUtilStories.h"
#include "game/data/MyUtilTexts.h"
#include "game/data/MyUtilTracks.h"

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
    // There is no object state to set up: a declaration such as "MyUtil util;" does not compile.
    MyUtil() = delete;
};
