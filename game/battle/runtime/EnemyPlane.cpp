/*
 * Builds enemies from their records, takes their damage, fires their waves and ends them. The
 * creation functions put a visual into showNode and fill in the common fields. Firing passes from
 * lauchBullet, which steps through the waves, to lauchBulletById, which spaces the volleys, and on
 * to firePattern, which picks a pattern by type. Damage enters through subLive, redraws the bar
 * and at zero hit points calls planeDie, which pays out score and drops and starts the blast.
 * Waiting shots are actions of the enemy and ask Global whether it still lives before they fire.
 */
#include "game/battle/runtime/EnemyPlane.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/battle/player/Chains.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/ColliderBounds.h"
#include "game/battle/runtime/EnemyBulletPatterns.h"
#include "game/battle/runtime/EnemyLaserPatterns.h"
#include "game/battle/runtime/EnemyMissilePatterns.h"
#include "game/battle/runtime/EnemyShot.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/CacheReset.h"
#include "game/data/ClampedInt.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

namespace {

using Patterns = EnemyBulletPatterns;

// Stone n takes its values from plane record n + 1000, so stone 3 reads record 1003.
constexpr int kStoneRecordBase = 1000;
constexpr float kStoneHp = 10000;
constexpr int kStoneScore = 100;
constexpr int kDefaultAttackedPriority = 10;
constexpr float kHomeY = 650;
constexpr int kGreyPlaneId = 1901;
constexpr int kStateErupting = 3;
constexpr int kStateSuperSkill = 4;
constexpr float kFlashSeconds = 0.05f;
// Six jewels fall together with 0.06 seconds between the groups, so the last group of 60 jewels
// falls after 0.54 seconds.
constexpr int kJewelsPerBurst = 6;
constexpr float kBurstPause = 0.06f;
// More jewels than a screen holds are counted at once instead of drawn.
constexpr int kJewelsDrawnAtMost = 60;
constexpr float kRemoveAfterBlast = 0.2f;
constexpr int kLastBossKind = 5;
constexpr float kLargestRatio = 10;

// The player's plane state, 0 when the layer has no plane.
int playerPlaneState(PlaneLayer* layer) {
    return layer != nullptr && layer->myPlane != nullptr ? layer->myPlane->planeState : 0;
}

std::string bossBarFrame(int index) {
    return "boss_hp" + std::to_string(index) + ".png";
}

// The square of the puppet guards around the player, by their count.
engine::Rect puppetSquare(float guards) {
    // One guard gives a half side of 90 and each further guard adds 22.5. Three guards give 135, a
    // square from (105, 465) with sides of 270. The centre is fixed at (240, 600).
    const float half = (guards - 1) * 22.5f + 90;
    return engine::Rect(240 - half, 600 - half, 2 * half, 2 * half);
}

// Null when no export holds the record's armature: such an enemy would have nothing to hit and
// no movement to end its intro, and its wave would wait for it for ever.
engine::Armature* armatureOfRecord(GPlane* record) {
    // Kept between entrances, as the export is asked for again by every enemy of the record.
    static std::string exportFile;
    // One buffer is refilled on each call, so its storage is reused once it is long enough.
    exportFile.assign("animation/")
        .append(record->folder)
        .append("/")
        .append(record->img)
        .append(record->extension);
    engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
    store->addArmatureFileInfo(exportFile);
    // Made first all the same, so that the missing armature is heard of.
    engine::Armature* armature = engine::Armature::create(record->img);
    // The stored data decides, not the pointer that create gave back.
    return store->getArmatureData(record->img) != nullptr ? armature : nullptr;
}

// A known kind at a scale that keeps the visual, and the parts placed at their offsets times
// the scale, about the screen.
bool isShowable(const GPlane& record) {
    // The limit is on the size of the ratio and leaves its sign free: -2 passes, while 11 or a
    // value that is not a number is refused.
    return record.dir >= kSpriteKind && record.dir <= kLastBossKind &&
           std::isfinite(record.ratio) && std::abs(record.ratio) <= kLargestRatio;
}

// The rectangle lists of enemies gone, kept for the enemies to come: every entering enemy fills
// two. Never destroyed, so that an enemy let go of at exit still finds it.
std::vector<std::vector<engine::Rect>>& spareRectLists() {
    static auto* spare = new std::vector<std::vector<engine::Rect>>();
    return *spare;
}

constexpr std::size_t kSpareRectListsKept = 256;

// Moves the last spare list out together with the storage it has kept, so refilling it allocates
// only once it outgrows that. With no spare left the caller gets a fresh empty list.
std::vector<engine::Rect> takeRectList() {
    std::vector<std::vector<engine::Rect>>& spare = spareRectLists();
    if (spare.empty()) {
        return {};
    }
    std::vector<engine::Rect> list = std::move(spare.back());
    spare.pop_back();
    return list;
}

// Empties the list but keeps its storage for the next enemy. A list that never had storage, or one
// beyond the 256 kept, stays with its owner and is freed there.
void keepRectList(std::vector<engine::Rect>& list) {
    std::vector<std::vector<engine::Rect>>& spare = spareRectLists();
    if (list.capacity() == 0 || spare.size() == kSpareRectListsKept) {
        return;
    }
    list.clear();
    spare.push_back(std::move(list));
}

}  // namespace

// One gate for all enemies: while it is false, lauchBulletById queues no volleys and the missile
// patterns launch nothing new.
bool EnemyPlane::isLauchEnemyBullet =
    CacheReset::initialValue(&EnemyPlane::isLauchEnemyBullet, true);

EnemyPlane::EnemyPlane() : rectCollision(takeRectList()), placedRects(takeRectList()) {
    homePoint = engine::Vec2(engine::Director::getInstance()->getVisibleSize().width / 2, kHomeY);
}

// Gives back the two lists the constructor took, so a later enemy finds their storage ready.
EnemyPlane::~EnemyPlane() {
    keepRectList(rectCollision);
    keepRectList(placedRects);
}

// The autorelease pool owns the new enemy, so a caller that wants to keep it has to add it to a
// parent or hold a reference.
EnemyPlane* EnemyPlane::create() {
    auto* enemy = new EnemyPlane();
    if (!enemy->init()) {
        enemy->release();
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

bool EnemyPlane::init() {
    if (!engine::Node::init()) {
        return false;
    }
    attackedPriority = kDefaultAttackedPriority;
    attacked = true;
    planeType = ENEMY_ORDINARY;
    planeOutType = 0;
    waveCounter = 0;
    aNode = engine::Node::create();
    addChild(aNode);
    homePoint = engine::Vec2(engine::Director::getInstance()->getVisibleSize().width / 2, kHomeY);
    return true;
}

// Returns null when the record is missing or has no visual that can be shown. The enemy made
// before that test is autoreleased, so it needs no cleanup here.
EnemyPlane* EnemyPlane::createEnemy(GPlane* record, PlaneLayer* layer) {
    if (record == nullptr) {
        return nullptr;
    }
    EnemyPlane* enemy = create();
    if (enemy == nullptr) {
        return nullptr;
    }
    enemy->showNode = visualOfRecord(record);
    if (enemy->showNode == nullptr) {
        return nullptr;
    }
    // Fills the boxes of an armature enemy. A picture has no colliders, so its list stays empty
    // here.
    enemy->refreshCollisionRect();
    enemy->finishFromRecord(record, layer);
    return enemy;
}

namespace {

// The file of a picture enemy's record, in a buffer kept between entrances: every enemy of a
// picture asks for it by this name.
const std::string& pictureFileOf(const GPlane& record) {
    // The reference returned is to one shared buffer that the next call overwrites, so a caller
    // has to use it at once or copy it.
    static std::string file;
    file.assign(record.folder).append("/").append(record.img).append(record.extension);
    return file;
}

}  // namespace

// Puts a picture enemy's texture into the cache ahead of time, so that its entrance does not have
// to load the file. Armature records and missing files are passed over.
void EnemyPlane::loadPicture(const GPlane& record) {
    if (!isShowable(record) || record.dir != kSpriteKind) {
        return;
    }
    const std::string& file = pictureFileOf(record);
    if (engine::FileUtils::getInstance()->isFileExist(file)) {
        engine::TextureCache::getInstance()->addImage(file);
    }
}

// Counts the collider bodies of a record's armature. refreshCollisionRect makes one rectangle for
// each, so this is the room such an enemy's list needs. It reads stored data only and gives 0
// while the armature's data is not loaded.
std::size_t EnemyPlane::collidersOf(const GPlane& record) {
    if (!isShowable(record) || record.dir == kSpriteKind) {
        return 0;
    }
    const std::shared_ptr<const engine::ArmatureData> data =
        engine::ArmatureDataManager::getInstance()->getArmatureData(record.img);
    std::size_t bodies = 0;
    if (data == nullptr) {
        return bodies;
    }
    for (const engine::BoneData& bone : data->bones) {
        bodies += bone.colliderBodies.size();
    }
    return bodies;
}

// Fills the stock of rectangle lists in advance: spares already there are widened, then new ones
// are added up to the number asked for, but no more than 256. Asking for 300 lists of 8 leaves
// 256, each with room for at least 8.
void EnemyPlane::stockRectLists(std::size_t lists, std::size_t rects) {
    std::vector<std::vector<engine::Rect>>& spare = spareRectLists();
    for (std::vector<engine::Rect>& list : spare) {
        list.reserve(rects);
    }
    while (spare.size() < std::min(lists, kSpareRectListsKept)) {
        // Room for at least one rectangle, since keepRectList does not take back a list without
        // storage.
        spare.emplace_back().reserve(std::max<std::size_t>(rects, 1));
    }
}

// The two kinds fail differently. A picture that cannot be made is replaced by an empty sprite and
// its enemy still enters, while a missing armature gives null and createEnemy gives up.
engine::Node* EnemyPlane::visualOfRecord(GPlane* record) {
    if (!isShowable(*record)) {
        return nullptr;
    }
    if (record->dir == kSpriteKind) {
        engine::Sprite* picture = engine::Sprite::create(pictureFileOf(*record));
        return picture != nullptr ? picture : engine::Sprite::create();
    }
    engine::Armature* armature = armatureOfRecord(record);
    if (armature == nullptr) {
        return nullptr;
    }
    // A record that names no movement plays the armature's first one.
    if (record->anin.empty()) {
        armature->getAnimation()->playWithIndex(0);
    } else {
        armature->getAnimation()->play(record->anin);
    }
    return armature;
}

// Does the work of createEnemy with an armature the caller has already made, so no export file is
// looked up.
EnemyPlane* EnemyPlane::createEnemyWithArm(GPlane* record, engine::Armature* armature,
                                           PlaneLayer* layer) {
    if (record == nullptr || armature == nullptr) {
        return nullptr;
    }
    EnemyPlane* enemy = create();
    if (enemy == nullptr) {
        return nullptr;
    }
    enemy->showNode = armature;
    if (record->anin.empty()) {
        armature->getAnimation()->playWithIndex(0);
    } else {
        armature->getAnimation()->play(record->anin);
        enemy->refreshCollisionRect();
    }
    enemy->finishFromRecord(record, layer);
    return enemy;
}

// The common end of both ways of creating an enemy from a record; showNode must be set before the
// call. Clearing hpBarShown lets the first hit build the bar. Hit points, score and waves are not
// set here, so the caller has to supply them.
void EnemyPlane::finishFromRecord(GPlane* record, PlaneLayer* layer) {
    pLayer = layer;
    waveCounter = 0;
    hpBarShown = false;
    addChild(showNode);
    formChanged = false;
    explosionType = record->bomb;
    showNode->setScale(record->ratio);
    planeId = record->planeid;
}

// Builds a stone without finishFromRecord. Its hit points and score are fixed, it drops neither
// pickup nor jewels, and its single collision box comes from the record's w and h instead of
// colliders.
EnemyPlane* EnemyPlane::createStoneEnemyById(int n, PlaneLayer* layer) {
    GPlane* record = MyUtil::getPlaneById(n + kStoneRecordBase);
    if (record == nullptr) {
        return nullptr;
    }
    EnemyPlane* enemy = create();
    if (enemy == nullptr) {
        return nullptr;
    }
    enemy->showNode = FrameSprite::orEmpty("dmon1_" + std::to_string(n) + ".png");
    enemy->addChild(enemy->showNode);
    enemy->waveCounter = 0;
    // A stone shows no bar.
    enemy->hpBarShown = true;
    enemy->formChanged = true;
    enemy->maxHp = kStoneHp;
    enemy->hp = kStoneHp;
    enemy->explosionType = record->bomb;
    enemy->propId = 0;
    enemy->jewelCount6 = 0;
    enemy->jewelCount7 = 0;
    enemy->jewelCount8 = 0;
    enemy->score = kStoneScore;
    enemy->hpBarCount = 0;
    enemy->formAnimation = kNoSecondForm;
    enemy->planeOutType = 0;
    enemy->setRotation(0);
    enemy->showNode->setScale(record->ratio);
    enemy->rectCollision = {engine::Rect(0, 0, record->w, record->h)};
    enemy->planeId = record->planeid;
    enemy->planeType = ENEMY_STONE;
    enemy->pLayer = layer;
    return enemy;
}

// Gives a living enemy the visual of another record. Position, hit points, score and drops stay as
// they are, while bars, shot lists and the wave counter start afresh.
void EnemyPlane::changSelfByPlane(GPlane* record) {
    engine::Armature* armature = record != nullptr ? armatureOfRecord(record) : nullptr;
    // Without the new armature the enemy keeps the look it has.
    if (armature == nullptr) {
        return;
    }
    // The empty child outlives the change of visual.
    const engine::RefPtr<engine::Node> keptANode(aNode);
    removeAllChildren();
    // The bars were children and have just been removed, so the pointers are cleared before
    // redrawHpBar could reach them.
    hpBar = nullptr;
    hpBarFrame = nullptr;
    hpBarNext = nullptr;
    hfClickAni = nullptr;
    if (aNode != nullptr) {
        addChild(aNode);
    }
    // Only the lists are emptied; shots already flying are not taken off their layer here.
    bullets.clear();
    lifeMissiles.clear();
    armature->getAnimation()->playWithIndex(0);
    showNode = armature;
    addChild(showNode);
    waveCounter = 0;
    // The old bar is gone, so the next hit has to build a new one.
    hpBarShown = false;
    // Puts the half hit point floor in subLive back in force for an enemy with a second form.
    formChanged = false;
    explosionType = record->bomb;
    showNode->setScale(record->ratio);
}

// Rebuilds the boxes from the armature, one for each collider body, as the bounds of its vertices
// relative to the enemy. Clearing keeps the list's storage. With a visual that is not an armature
// the list is left untouched, which preserves a stone's box.
void EnemyPlane::refreshCollisionRect() {
    auto* armature = dynamic_cast<engine::Armature*>(showNode);
    if (armature == nullptr) {
        return;
    }
    rectCollision.clear();
    for (const engine::BoneData& bone : armature->getBones()) {
        for (const engine::ColliderBody& body : bone.colliderBodies) {
            rectCollision.push_back(boundsOfVertices(body.getVertexList()));
        }
    }
}

Chains* EnemyPlane::getChain() {
    return chain.get();
}

void EnemyPlane::setChain(Chains* node) {
    chain = node;
}

// Takes just the frame off its parent, so bars that hang under the frame go with it. The small bar
// from showSmallHpBar is a sibling of its frame and not a child.
void EnemyPlane::removeStackedHpBar() {
    if (hpBarFrame != nullptr && hpBarFrame->getParent() != nullptr) {
        hpBarFrame->removeFromParent();
    }
    hpBarFrame = nullptr;
    hpBar = nullptr;
    hpBarNext = nullptr;
}

// Moves a copy of the boxes to the enemy's present position on each call. A box at (-20, -10) on
// an enemy at (100, 500) comes out at (80, 490). The result refers to placedRects, which the next
// call overwrites.
const std::vector<engine::Rect>& EnemyPlane::getRect() {
    placedRects = rectCollision;
    const engine::Vec2 at = getPosition();
    for (engine::Rect& rect : placedRects) {
        rect.origin += at;
    }
    return placedRects;
}

float EnemyPlane::getHeDanATK(float /*bombPower*/) {
    return 1;
}

// Damage is multiplied by the number of guards while at least one of the enemy's boxes meets their
// square, so three guards triple a hit. Without guards or out of reach the factor is 1.
float EnemyPlane::puppetFactor() {
    const float guards = Tools::getInstance()->getAngelTimes();
    if (guards > 0) {
        const engine::Rect square = puppetSquare(guards);
        for (const engine::Rect& rect : getRect()) {
            if (rect.intersectsRect(square)) {
                return guards;
            }
        }
    }
    return 1;
}

// Takes one hit and returns whether it killed the enemy that took it, which for an enemy that does
// not own its damage is the first boss. The guards' factor comes first, so the forwarded amount
// and the super skill's tally both include it. A hit with playerGuard set skips the factor and the
// tally.
bool EnemyPlane::subLive(float damage) {
    if (!playerGuard) {
        damage *= puppetFactor();
    }
    if (!ownsDamage) {
        return forwardToFirstBoss(damage);
    }
    if (!playerGuard && playerPlaneState(pLayer) == kStateSuperSkill) {
        // Clamped in double: a float past the int range would not convert.
        pLayer->setZSH(static_cast<int>(std::clamp<double>(damage, 0, INT_MAX)));
    }
    hp -= damage;
    // An enemy with a second form cannot fall below half before it has changed: a hit that leaves
    // 100 of 1000 is set back to 500. It therefore cannot die in its first form.
    if (formAnimation != kNoSecondForm && hp <= maxHp * 0.5f && !formChanged) {
        hp = maxHp * 0.5f;
    }
    if (planeType <= ENEMY_BOSS) {
        redrawHpBar();
    }
    if (hp <= 0) {
        // planeDie takes the enemy off the shared list, which may drop its last reference while
        // this function still runs.
        const engine::RefPtr<EnemyPlane> self(this);
        // In this plane state a kill also clears the enemy's bullets and counts its score twice,
        // once here and once in planeDie.
        if (playerPlaneState(pLayer) == kStateErupting) {
            pLayer->clearCurrentEnemyBullet(this);
            pLayer->addScore(score);
        }
        planeDie();
        return true;
    }
    if (showNode != nullptr) {
        // The flash has to end on the visual's resting colour. Plane 1901 rests in grey, and
        // ending on white would leave it brighter after its first hit.
        const engine::Color3B back = planeId == kGreyPlaneId ? engine::Color3B(180, 180, 180)
                                                             : engine::Color3B(255, 255, 255);
        showNode->runAction(
            engine::Sequence::create(engine::TintTo::create(kFlashSeconds, 255, 180, 180),
                                     engine::TintTo::create(kFlashSeconds, back)));
    }
    return false;
}

// Passes the hit to the first boss in the layer's list. The damage is dropped and false returned
// when there is no such boss or it is this enemy itself.
bool EnemyPlane::forwardToFirstBoss(float damage) {
    if (pLayer == nullptr || pLayer->bosses.empty()) {
        return false;
    }
    BossPlane* first = pLayer->bosses.front();
    // Only an owning boss takes the damage, so that linked bosses never hand it round in a ring.
    if (first == this || !first->ownsDamage) {
        return false;
    }
    return first->subLive(damage);
}

void EnemyPlane::showSmallHpBar() {
    hpBarShown = true;
    hpBarFrame = FrameSprite::orEmpty("enemy_hp0.png");
    hpBar = engine::ProgressTimer::create(FrameSprite::orEmpty("enemy_hp1.png"));
    hpBar->setType(engine::ProgressTimer::Type::BAR);
    // With a change rate of (1, 0) only the width follows the percentage, and a midpoint x of 0
    // keeps the left end in place.
    hpBar->setMidpoint(engine::Vec2(0, -1));
    hpBar->setBarChangeRate(engine::Vec2(1, 0));
    hpBar->setPercentage(100);
    const float visualHeight = showNode != nullptr ? showNode->getContentSize().height : 0;
    // Puts the bar 20 above the lower edge of a visual centred on the enemy: a height of 100 gives
    // -30.
    hpBarFrame->setPositionY(20 - visualHeight / 2);
    hpBar->setPosition(hpBarFrame->getPosition());
    addChild(hpBarFrame, 1);
    addChild(hpBar, 2);
}

// Draws the hit points as one plain bar, or as a stack when hpBarCount is 1 or more. In a stack
// each bar stands for an equal share, and the picture shows the share now being emptied with the
// next one behind it.
void EnemyPlane::redrawHpBar() {
    if (!hpBarShown) {
        showSmallHpBar();
    }
    // After removeStackedHpBar there is no bar although hpBarShown is still set, and a stone
    // starts out that way.
    if (hpBar == nullptr) {
        return;
    }
    if (hpBarCount < 1) {
        hpBar->setPercentage(maxHp > 0 ? hp / maxHp * 100 : 0);
        return;
    }
    // With 1000 hit points and 4 bars a bar is worth 250. At 600 left, 600 / 250 + 1 is 3.4, so
    // bar 3 is shown and filled by (600 - 500) / 250, or 40 percent. At exactly 500 it is bar 3 at
    // 0 percent with bar 2 behind it.
    const float perBar = maxHp / static_cast<float>(hpBarCount);
    // Without hit points to share out, the divisions by perBar below would fail.
    if (perBar <= 0) {
        hpBar->setPercentage(0);
        return;
    }
    // Never more bars than the enemy has, which also keeps the conversion in range.
    const float bars = std::min(hp / perBar + 1, static_cast<float>(hpBarCount) + 1);
    const int reached = static_cast<int>(std::max(bars, 0.0f));
    // Hit points below zero still show the first bar, as the frames are named by number and the
    // stack ends at 1.
    const int shown = reached > 1 ? reached : 1;
    // The pictures are changed only when another bar is reached; hits within one bar just move the
    // percentage.
    if (shown != hpBarIndex) {
        hpBar->setSprite(FrameSprite::orEmpty(bossBarFrame(shown)));
        if (hpBarNext != nullptr) {
            // Behind the last bar there is nothing more to show, so the one behind is made
            // transparent and not removed, ready in case the hit points rise again.
            if (reached >= 2) {
                hpBarNext->setSpriteFrame(bossBarFrame(shown - 1));
                hpBarNext->setOpacity(255);
            } else {
                hpBarNext->setOpacity(0);
            }
        }
        hpBarIndex = shown;
    }
    hpBar->setPercentage((hp - perBar * static_cast<float>(shown - 1)) / perBar * 100);
}

// Runs the death in order: score, pickup, jewels, chain, blast and last the shared enemy list. The
// hold keeps the enemy alive past that last step. Call it once for an enemy, as each call pays out
// again.
void EnemyPlane::planeDie() {
    const engine::RefPtr<EnemyPlane> self(this);
    if (pLayer != nullptr) {
        pLayer->addScore(score);
        int pickup = propId;
        // Values from PROP_CHEST up are ids that must first be turned into a pickup type. A result
        // below 1 drops nothing.
        if (pickup >= PROP_CHEST) {
            pickup = MyUtil::getPropTypeById(pickup);
        }
        if (pickup >= 1) {
            pLayer->addPropSpriteByType(static_cast<PropType>(pickup), getPosition(), false, 0);
        }
        scatterJewels();
    }
    if (chain != nullptr) {
        chain->removeFromParent();
    }
    baoZaEff();
    Global::getInstance()->enemyPlanes.eraseObject(this);
}

// Drops at most 60 jewels as sprites and credits the rest at once, small ones being drawn first.
// With 50 small, 20 middle and 5 large, the 60 drawn are 50 small and 10 middle, while 10 middle
// and 5 large are credited.
void EnemyPlane::scatterJewels() {
    const int small = std::max(jewelCount6, 0);
    const int middle = std::max(jewelCount7, 0);
    // Summed as long long, because the int counts together could overflow.
    const long long smallAndMiddle = static_cast<long long>(small) + middle;
    const int large = std::max(jewelCount8, 0);
    const long long total = smallAndMiddle + large;
    if (total <= 0) {
        return;
    }
    const int drawn = static_cast<int>(std::min<long long>(total, kJewelsDrawnAtMost));
    int leftToDraw = drawn;
    for (const auto& [kind, count] :
         {std::pair{PROP_JEWEL_SMALL, small}, std::pair{PROP_JEWEL_MIDDLE, middle},
          std::pair{PROP_JEWEL_LARGE, large}}) {
        const int shown = std::min(count, leftToDraw);
        leftToDraw -= shown;
        if (count > shown) {
            pLayer->creditJewels(kind, count - shown);
        }
    }
    // Around the visual where it stands on the battle layer: the enemy's own position plus the
    // visual's place on it.
    const engine::Vec2 centre =
        getPosition() + (showNode != nullptr ? showNode->getPosition() : engine::Vec2());
    const engine::Size size = showNode != nullptr ? showNode->getContentSize() : engine::Size();
    // The steps run after the enemy may be gone, so they capture copies of the layer, centre and
    // size instead of this.
    PlaneLayer* layer = pLayer;
    engine::ActionSteps steps;
    for (int index = 0; index < drawn; ++index) {
        // Follows the order of the loop above, small before middle before large, so the kinds
        // drawn are exactly those that were not credited.
        const PropType kind = index < small            ? PROP_JEWEL_SMALL
                              : index < smallAndMiddle ? PROP_JEWEL_MIDDLE
                                                       : PROP_JEWEL_LARGE;
        const int batch = index / kJewelsPerBurst;
        steps.push_back(engine::CallFunc::create([layer, kind, centre, size, batch] {
            const float across = static_cast<float>(unitRandom());
            const float up = static_cast<float>(unitRandom());
            // A random point within the visual's box around its centre: on a width of 100, a
            // random 0.25 lands 25 left of the middle.
            const engine::Vec2 at = centre + engine::Vec2(size.width * across - size.width / 2,
                                                          size.height * up - size.height / 2);
            layer->addPropSprite2ByType(kind, at, true, batch);
        }));
        if (index % kJewelsPerBurst == kJewelsPerBurst - 1) {
            steps.push_back(engine::DelayTime::create(kBurstPause));
        }
    }
    // The carrier takes itself off the layer after the last jewel.
    steps.push_back(engine::RemoveSelf::create());
    // The jewels keep coming after the enemy is gone: a carrier of the battle layer drops them.
    engine::Sprite* carrier = engine::Sprite::create();
    pLayer->addChild(carrier);
    carrier->runAction(engine::Sequence::create(steps));
}

// Plays the blast and makes the enemy vanish at once, though its node stays on the layer for
// another 0.2 seconds.
void EnemyPlane::baoZaEff() {
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    if (pLayer != nullptr) {
        const engine::Vec2 at = convertToWorldSpace(getAnchorPointInPoints());
        pLayer->playBaoZa(explosionType, at);
        if (playerPlaneState(pLayer) == kStateErupting) {
            pLayer->playMultTow(at);
        }
    }
    // Hiding comes with stopping the actions, which also cancels the waves and volleys still
    // waiting in lauchBullet and lauchBulletById.
    setVisible(false);
    stopAllActions();
    if (showNode != nullptr) {
        showNode->stopAllActions();
    }
    if (pLayer == nullptr) {
        return;
    }
    // The wait runs on a node of its own. Its callback holds the enemy, which planeDie may take
    // off the shared list in the meantime.
    engine::Node* remover = engine::Node::create();
    pLayer->addChild(remover);
    const engine::RefPtr<EnemyPlane> self(this);
    remover->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAfterBlast),
                                                engine::CallFunc::create([self, remover] {
                                                    self->removeFromParent();
                                                    remover->removeFromParent();
                                                })));
}

// Starts the next wave, going round the waves in order until waveLimit is reached: 3 waves with a
// limit of 7 run as 0, 1, 2, 0, 1, 2, 0. The barrages of a wave are queued as one sequence on the
// enemy.
void EnemyPlane::lauchBullet(engine::Node* /*node*/) {
    if (waveCounter >= waveLimit || waveCount <= 0) {
        return;
    }
    const std::size_t wave = static_cast<std::size_t>(waveCounter % waveCount);
    // Counted before the wave's data is looked at, so a wave with missing lists or a first id
    // below 1 passes as a silent turn and still uses up the limit.
    ++waveCounter;
    if (waveBarrages == nullptr || waveDelays == nullptr || waveAttacks == nullptr ||
        wave >= waveBarrages->size() || wave >= waveDelays->size() || wave >= waveAttacks->size()) {
        return;
    }
    const std::vector<int>& ids = (*waveBarrages)[wave];
    const std::vector<float>& delays = (*waveDelays)[wave];
    const std::vector<float>& attacks = (*waveAttacks)[wave];
    if (ids.empty() || ids.front() < 1) {
        return;
    }
    // The shortest of the three lists decides, so that no index runs past the end of another.
    const std::size_t barrages = std::min({ids.size(), delays.size(), attacks.size()});
    // Reused by every wave start (the battle runs on one thread), so a steady battle allocates
    // nothing here.
    static std::vector<engine::FiniteTimeAction*> steps;
    steps.clear();
    for (std::size_t index = 0; index < barrages; ++index) {
        // The delays add up along the sequence: 1, 0 and 0.5 fire their barrages at 1, 1 and 1.5
        // seconds.
        if (delays[index] > 0) {
            steps.push_back(engine::DelayTime::create(delays[index]));
        }
        const int barrageId = ids[index];
        const int attack = static_cast<int>(attacks[index]);
        steps.push_back(engine::CallFunc::create([this, barrageId, attack] {
            // Asked again at the time of firing, since the enemy may have left the battle while
            // the delay ran.
            if (Global::getInstance()->isEnemyLive(this)) {
                lauchBulletById(barrageId, attack);
            }
        }));
    }
    if (!steps.empty()) {
        runAction(engine::Sequence::create(steps));
    }
}

// Queues the volleys of a barrage all at once, each as a separate action with a longer wait.
// Volley 0 waits 0 seconds and volley n waits n times the time taken for the interval at the
// barrage's speed. A count of zero or less queues nothing.
void EnemyPlane::lauchBulletById(int barrageId, int attack) {
    if (!isLauchEnemyBullet) {
        return;
    }
    BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr) {
        return;
    }
    float start = 0;
    for (int volley = 0; volley < barrage->count; ++volley) {
        runAction(
            engine::Sequence::create(engine::DelayTime::create(start),
                                     engine::CallFunc::create([this, barrage, attack, volley] {
                                         if (Global::getInstance()->isEnemyLive(this)) {
                                             firePattern(barrage, attack, volley);
                                         }
                                     })));
        start += flight::secondsFor(barrage->interval, barrage->speed);
    }
}

// Sends one volley to the pattern of its barType. The volley's number goes only to types 13 and
// 19; the others treat each volley alike.
void EnemyPlane::firePattern(BarrageInfo* barrage, int attack, int volley) {
    const float asFloat = static_cast<float>(attack);
    switch (barrage->barType) {
        case 1:
        case 9:
            normalShoot(barrage, asFloat);
            break;
        case 2:
            locationShoot(barrage, asFloat);
            break;
        case 4:
            enemyLserNormal(barrage, asFloat);
            break;
        case 10:
            enemyLserSpeccil(barrage, asFloat);
            break;
        case 14:
            shoot14(barrage, asFloat);
            break;
        case 15:
            shoot15(barrage, asFloat);
            break;
        case 16:
            shoot16(barrage, asFloat);
            break;
        case 18:
            shootAndShoot(barrage, asFloat);
            break;
        case 20:
            shoot20(barrage, attack);
            break;
        case 22:
            shoot22(barrage, attack);
            break;
        case 23:
            shoot23(barrage, attack);
            break;
        case 25:
            shoot25(barrage, attack);
            break;
        case 7:
            rotationShift(barrage, asFloat);
            break;
        case 11:
            allLocationShoot(barrage, asFloat);
            break;
        case 12:
            shoot12(barrage, asFloat);
            break;
        case 13:
            shoot13(barrage, asFloat, volley);
            break;
        case 17:
            differentSpeedShoot(barrage, asFloat);
            break;
        case 19:
            backAndAdvance(barrage, asFloat, volley);
            break;
        case 21:
            shoot21(barrage, asFloat);
            break;
        case 24:
            shoot24(barrage, attack);
            break;
        case 26:
            shoot26(barrage, attack);
            break;
        case 61:
            blinkShoot(barrage, asFloat);
            break;
        default:
            // Types without a pattern here fire nothing; their volley's wait has run.
            break;
    }
}

// Ties a barrage type to the shared volley code. The 0 here and in the similar methods below takes
// the place of the volley's number.
void EnemyPlane::normalShoot(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Straight);
}

void EnemyPlane::locationShoot(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Aimed);
}

void EnemyPlane::rotationShift(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Turning);
}

void EnemyPlane::allLocationShoot(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::AimedVolley);
}

void EnemyPlane::shoot12(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Spreading);
}

// Hands on the volley's number, so that the pattern can tell the volleys of one barrage apart.
void EnemyPlane::shoot13(BarrageInfo* barrage, float attack, int volleyIndex) {
    Patterns::volley(*this, barrage, attack, volleyIndex, Patterns::Pattern::Gathering);
}

void EnemyPlane::blinkShoot(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Blinking);
}

void EnemyPlane::differentSpeedShoot(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::RisingSpeed);
}

void EnemyPlane::backAndAdvance(BarrageInfo* barrage, float attack, int volleyIndex) {
    Patterns::volley(*this, barrage, attack, volleyIndex, Patterns::Pattern::Backing);
}

void EnemyPlane::shoot21(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::Capture);
}

void EnemyPlane::shoot24(BarrageInfo* barrage, int attack) {
    Patterns::volley(*this, barrage, static_cast<float>(attack), 0, Patterns::Pattern::AimedStatus);
}

void EnemyPlane::shoot26(BarrageInfo* barrage, int attack) {
    Patterns::volley(*this, barrage, static_cast<float>(attack), 0, Patterns::Pattern::GrowingWave);
}

// Both laser types run the same code and differ only in the Beam they pass.
void EnemyPlane::enemyLserNormal(BarrageInfo* barrage, float attack) {
    EnemyLaserPatterns::laser(*this, barrage, attack, EnemyLaserPatterns::kNormalBeam);
}

void EnemyPlane::enemyLserSpeccil(BarrageInfo* barrage, float attack) {
    EnemyLaserPatterns::laser(*this, barrage, attack, EnemyLaserPatterns::kSpecialBeam);
}

void EnemyPlane::shoot14(BarrageInfo* barrage, float attack) {
    EnemyLaserPatterns::markerBurst(*this, barrage, attack);
}

void EnemyPlane::shootAndShoot(BarrageInfo* barrage, float attack) {
    EnemyMissilePatterns::carrierBurst(*this, barrage, attack);
}

void EnemyPlane::shoot25(BarrageInfo* barrage, int attack) {
    EnemyMissilePatterns::sideChain(*this, barrage, attack);
}

// Life missiles go through the ordinary volley as well; the pattern value selects the straight,
// sliding or curving kind.
void EnemyPlane::shoot15(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::StraightLifeMissile);
}

void EnemyPlane::shoot16(BarrageInfo* barrage, float attack) {
    Patterns::volley(*this, barrage, attack, 0, Patterns::Pattern::SlidingLifeMissile);
}

void EnemyPlane::shoot23(BarrageInfo* barrage, int attack) {
    Patterns::volley(*this, barrage, static_cast<float>(attack), 0,
                     Patterns::Pattern::CurvingLifeMissile);
}

void EnemyPlane::shoot20(BarrageInfo* barrage, int attack) {
    EnemyMissilePatterns::ironBall(*this, barrage, attack);
}

void EnemyPlane::shoot22(BarrageInfo* barrage, int attack) {
    EnemyMissilePatterns::missileEnemy(*this, barrage, attack);
}

// Chooses the pool by the model's kind: picture bullets come from pool 3, other kinds and a null
// model from pool 2. addBulletByType and removeBulletWithType divide the bullets the same way, so
// the three have to be changed together.
Bullet* EnemyPlane::getBulletByModel(BulletModel* model) {
    Global* pools = Global::getInstance();
    return model != nullptr && model->btype == kSpriteKind ? pools->getAvailableBulletSingle3()
                                                           : pools->getAvailableBulletSingle2();
}

void EnemyPlane::addBulletByType(int group, Bullet* bullet) {
    if (group == kSpriteKind) {
        Global::getInstance()->addUnAvailableBullet3(bullet);
    } else {
        Global::getInstance()->addUnAvailableBullet2(bullet);
    }
}

// The group must be the one the bullet was added with, or it is looked for in the wrong list.
void EnemyPlane::removeBulletWithType(Bullet* bullet, int group) {
    if (group == kSpriteKind) {
        Global::getInstance()->removeUnAvailableBullet3(bullet);
    } else {
        Global::getInstance()->removeUnAvailableBullet2(bullet);
    }
}

engine::Vec2 EnemyPlane::getVecByRotation(float angle) {
    return flight::directionOfAngle(angle);
}
