/*
 * Plays a short scene in which two leaderboard rows trade places. Everything is set up in init:
 * the rows are built from the cached rank list and the rank seen last, then each row gets its own
 * timed sequence of actions. The two sequences start together and are kept in step only by their
 * equal durations. Half-way, the player's row triggers the exchange of the rank figures; at the
 * end, the other row unlocks closing by touch.
 */
#include "game/menu/RankUpLayer.h"

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Vec3.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DigitRow.h"
#include "game/app/JniUtil.h"
#include "game/battle/runtime/Shake.h"
#include "game/data/MyUtil.h"

namespace {

const engine::Vec2 kOwnRankPlace(93, 7);
const engine::Vec2 kOtherRankPlace(412, 7);
// Two steps of 146 cover the 292 between the rows' starting heights of 290 and 582, so each row
// ends where the other began, and after one step both are at 436.
constexpr float kRowStep = 146;
constexpr float kStepSeconds = 0.2f;
constexpr float kWaitSeconds = 1.5f;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 centre() {
    const engine::Size visible = visibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
}

void addFrame(engine::Node* parent, const char* frame, const engine::Vec2& position, int z = 0) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        parent->addChild(sprite, z);
    }
}

// A leaderboard row's name, VIP badge and score in its holder.
void addRowDetails(engine::Node* holder, const PlayerInfo& row, const engine::Vec2& namePosition,
                   const engine::Vec2& captionPosition) {
    // The name is anchored at its left edge, so a long one grows to the right and the badge can be
    // placed 20 beyond its measured width.
    engine::Label* name = engine::Label::createWithSystemFont(row.nickName, "Arial", 16);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(namePosition);
    holder->addChild(name);
    if (row.isVIP > 0) {
        addFrame(holder, "vip_icon.png",
                 namePosition + engine::Vec2(name->getContentSize().width + 20, 0));
        name->setColor(engine::Color3B(255, 255, 0));
    }
    addFrame(holder, "pm_txt2.png", captionPosition);
    engine::Node* score = RankUpLayer::getScoreByNum(row.score);
    score->setPosition(captionPosition + engine::Vec2(40, 0));
    holder->addChild(score);
}

// The player's row on the board: the first of all but the last row with this device's id, else
// the first row.
size_t ownRowIndex(const std::vector<PlayerInfo>& rows) {
    const std::string device = JniUtil::getInstance()->getDeviceID();
    // Leaves out the last row, so a match has a row below it to swap with. Writing b + 1 on the
    // left also avoids subtracting from an unsigned size of 0. The result is an index only for a
    // list that is not empty, which the caller checks.
    for (size_t b = 0; b + 1 < rows.size(); ++b) {
        if (rows[b].deviceID == device) {
            return b;
        }
    }
    return 0;
}

}  // namespace

bool RankUpLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = visibleSize();
    addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 190), visible.width, visible.height),
        -1);
    // Touches are ignored until the swap has ended, 1.5 + 0.2 + 0.2 = 1.9 seconds after the
    // actions start.
    closable = false;
    ownRow = engine::Node::create();
    ownRow->setPosition(0, 290);
    addChild(ownRow);
    otherRow = engine::Node::create();
    otherRow->setPosition(0, 582);
    addChild(otherRow);

    addFrame(ownRow, "pm_bg1.png", engine::Vec2(visible.width / 2 - 30, 0));
    if (engine::Sprite* mirrored = engine::Sprite::createWithSpriteFrameName("pm_bg1.png")) {
        mirrored->setRotation3D(engine::Vec3(0, 180, 0));
        mirrored->setPosition(visible.width / 2 + 30, 0);
        otherRow->addChild(mirrored);
    }
    addFrame(ownRow, "pm_up.png", engine::Vec2(336, 40));
    addFrame(otherRow, "pm_down.png", engine::Vec2(133, -65));
    addFrame(this, "pm_txt1.png", centre(), 2);

    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    const int lastRank = settings->getIntegerForKey("rank_last", 0);
    // A board without the two rows shows the rows it has and keeps the rank seen last.
    int rank = lastRank;
    const std::vector<PlayerInfo>& rows = *MyUtil::getRankListInfo();
    if (!rows.empty()) {
        const size_t b = ownRowIndex(rows);
        rank = rows[b].ROWNUM;
        addRowDetails(ownRow, rows[b], engine::Vec2(125, 20), engine::Vec2(160, -13));
        // The player may be in the last row of a one-row board; the other row then keeps its
        // background and rank but has no name or score.
        if (b + 1 < rows.size()) {
            addRowDetails(otherRow, rows[b + 1], engine::Vec2(210, 20), engine::Vec2(140, -13));
        }
    }
    // Before the swap the player's row shows the old rank and the other row the one about to be
    // taken. With 12 seen last and 9 now, the rows show 12 and 9, and after the swap 9 and 10.
    placeRanks(lastRank, rank);

    // The rank is captured by value because the callback runs long after init has returned. The
    // sequence belongs to a child of this layer, so it does not outlive the layer.
    ownRow->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWaitSeconds),
        engine::MoveBy::create(kStepSeconds, engine::Vec2(0, kRowStep)),
        engine::CallFunc::create([this, rank] { swapRanks(rank); }),
        engine::MoveBy::create(kStepSeconds, engine::Vec2(0, kRowStep)), nullptr));
    otherRow->runAction(
        engine::Sequence::create(engine::DelayTime::create(kWaitSeconds),
                                 engine::MoveBy::create(kStepSeconds, engine::Vec2(0, -kRowStep)),
                                 engine::MoveBy::create(kStepSeconds, engine::Vec2(0, -kRowStep)),
                                 engine::CallFunc::create([this] { closable = true; }), nullptr));

    // Stored at once and not when the animation ends, so the new rank is the starting point of the
    // next pop-up even if this one is cut short.
    settings->setIntegerForKey("rank_last", rank);
    settings->setBoolForKey("rank_up", false);
    settings->flush();

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Touches also reach what lies below, so this layer does not block the page by itself.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (closable) {
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            removeFromParent();
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void RankUpLayer::placeRanks(int ownRank, int otherRank) {
    // The digits run rightwards from x 0, so moving the node left by half its content width
    // centres the figure on its place. The nodes are kept in members for swapRanks to remove.
    ownRankNode = getRankByNum(ownRank);
    ownRankNode->setPosition(kOwnRankPlace -
                             engine::Vec2(ownRankNode->getContentSize().width / 2, 0));
    ownRow->addChild(ownRankNode);
    otherRankNode = getRankByNum(otherRank);
    otherRankNode->setPosition(kOtherRankPlace -
                               engine::Vec2(otherRankNode->getContentSize().width / 2, 0));
    otherRow->addChild(otherRankNode);
}

void RankUpLayer::swapRanks(int rank) {
    AudioUtil::playEffect("shit", false, 1, 0, 1);
    if (engine::ParticleSystemQuad* burst =
            engine::ParticleSystemQuad::create("animation/particle/pm_tx1.plist")) {
        burst->setPosition(centre());
        addChild(burst, 10);
    }
    // The old figures must go before placeRanks overwrites the two pointers, or they would stay on
    // the rows under the new ones.
    ownRankNode->removeFromParent();
    otherRankNode->removeFromParent();
    // The other row has dropped to just below the player, hence rank + 1.
    placeRanks(rank, rank + 1);
    runAction(Shake::create(0.2f, 5));
}

// The content width set here is what placeRanks centres by, so each branch must set it. Medals and
// values at or below 0 use a fixed 24; other figures use the width returned by the digit row. From
// 1000 on, the digit set of the scores is used.
engine::Node* RankUpLayer::getRankByNum(int n) {
    engine::Node* holder = engine::Node::create();
    if (n >= 1 && n <= 3) {
        addFrame(holder, ("wj_icon" + std::to_string(n) + ".png").c_str(), engine::Vec2(0, 0));
        holder->setContentSize(engine::Size(24, 10));
        return holder;
    }
    const std::string stem = n >= 1000 ? "num4_" : "num3_";
    const float width = DigitRow::addLeftToRight(holder, stem, n);
    holder->setContentSize(engine::Size(n <= 0 ? 24 : width, 10));
    return holder;
}

engine::Node* RankUpLayer::getScoreByNum(int n) {
    engine::Node* holder = engine::Node::create();
    DigitRow::addLeftToRight(holder, "num4_", n);
    return holder;
}
