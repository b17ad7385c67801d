/*
 * Drops the game's cached data held in static pointers and singletons, so that the next reader
 * starts without it. forgetAll hands the MyUtil pointers to freeOwned, which first has
 * freeContents go through what the pointer refers to, then frees the object itself and nulls the
 * pointer. The two call each other, so nested containers are freed from the inside out. Overload
 * choice decides at compile time how deep this goes.
 */
#include "GameCaches.h"

#include <map>
#include <type_traits>
#include <vector>

#include "BackgroudModel.h"
#include "BarrageInfo.h"
#include "BulletModel.h"
#include "ChargeModel.h"
#include "DictionaryTable.h"
#include "EndlessBuff.h"
#include "FighterModel.h"
#include "GPlane.h"
#include "JewelArrange.h"
#include "JsonFileUtil.h"
#include "MissileInfo.h"
#include "MyUtil.h"
#include "OwnedFighter.h"
#include "PackageModel.h"
#include "ParticleModel.h"
#include "PassInfo.h"
#include "PassProperty.h"
#include "PrizeInfo.h"
#include "PropDropModel.h"
#include "ShakeModel.h"
#include "SingPrizeInfo.h"
#include "SkillModel.h"
#include "StageInfo.h"
#include "Tools.h"
#include "Track.h"
#include "engine/base/RefCounted.h"

namespace GameCaches {
namespace {

// Fallback for a pointee that is neither a map nor a vector: nothing inside it is walked, so its
// members are left to its own destructor.
template <class T>
void freeContents(T&) {}

template <class T>
void freeOwned(T&) {}

// Declared ahead because the container overloads below call it. Without this, their lookup could
// find only the overload that does nothing, and pointers held in containers would leak silently.
template <class T>
void freeOwned(T*& pointer);

// Map keys are never freed, only values. For a map of pointers to vectors of pointers, the
// innermost objects go first, then the vectors, then the map.
template <class Key, class Value>
void freeContents(std::map<Key, Value>& entries) {
    for (auto& entry : entries) {
        freeOwned(entry.second);
    }
}

template <class Value>
void freeContents(std::vector<Value>& entries) {
    for (Value& entry : entries) {
        freeOwned(entry);
    }
}

// Engine objects go by their reference count, everything else by delete.
template <class T>
void freeOwned(T*& pointer) {
    if (pointer == nullptr) {
        return;
    }
    freeContents(*pointer);
    // release() gives up one reference, so an engine object that is still retained elsewhere
    // survives.
    if constexpr (std::is_base_of_v<engine::RefCounted, T>) {
        pointer->release();
    } else {
        delete pointer;
    }
    // The pointer is taken by reference, so this clears the caller's own variable and a repeated
    // call returns early.
    pointer = nullptr;
}

}  // namespace

void forgetAll() {
    MyUtil::isEncoding = false;
    Tools::getInstance()->userPackages.clear();
    freeOwned(MyUtil::bgList);
    freeOwned(MyUtil::backgroundList);
    freeOwned(MyUtil::packageDic);
    freeOwned(MyUtil::barrageList);
    freeOwned(MyUtil::bulletList);
    freeOwned(MyUtil::propDropList);
    freeOwned(MyUtil::missileList);
    freeOwned(MyUtil::shakeList);
    freeOwned(MyUtil::praticleList);
    freeOwned(MyUtil::planeList);
    freeOwned(MyUtil::addtionList);
    freeOwned(MyUtil::lvUpList);
    freeOwned(MyUtil::chanceList);
    freeOwned(MyUtil::hpbList);
    freeOwned(MyUtil::opAddtionList);
    freeOwned(MyUtil::weaponP);
    freeOwned(MyUtil::lvUpGold);
    freeOwned(MyUtil::planeUpData);
    freeOwned(MyUtil::lvMax);
    freeOwned(MyUtil::lvUpMax);
    freeOwned(MyUtil::planeGrowUp);
    freeOwned(MyUtil::jewelArrangeList);
    freeOwned(MyUtil::rankList);
    freeOwned(MyUtil::rankTopList);
    freeOwned(MyUtil::xing);
    freeOwned(MyUtil::ming);
    freeOwned(MyUtil::pbNames);
    freeOwned(MyUtil::EquipmentsList);
    freeOwned(MyUtil::charingMap);
    freeOwned(MyUtil::mapUserInfo);
    freeOwned(MyUtil::prizeInfos);
    freeOwned(MyUtil::singInDailyInfo);
    freeOwned(MyUtil::endlessBuffList);
    freeOwned(MyUtil::skillDic);
    freeOwned(MyUtil::passDicList);
    freeOwned(MyUtil::fleetList);
    freeOwned(MyUtil::mapChinese);
    freeOwned(MyUtil::mapChinese2);
    freeOwned(MyUtil::tipsVector);
    freeOwned(MyUtil::trackList);
    DictionaryTable* gifts = DictionaryTable::getInstance();
    // This container is a member of the singleton, not a heap object, so only its values are
    // freed. That leaves keys with null values, which clear() then removes.
    freeContents(gifts->buyModels);
    gifts->buyModels.clear();
    freeContents(gifts->rewardModels);
    gifts->rewardModels.clear();
    JsonFileUtil::getInstance()->entries.clear();
    StageInfo* stage = StageInfo::getInstance();
    // Only reset, not freed: the stage is treated as borrowing this model.
    stage->bgModel = nullptr;
    stage->music.clear();
    stage->bossMusic.clear();
    stage->bgMove = false;
}

}  // namespace GameCaches
