// The reward pop-up of FirstShowLayer: shows and credits every reward of the game.
#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "game/app/AudioUtil.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/menu/ChooseStage.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/RewardSkips.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

constexpr int kPopUpZOrder = 700;
constexpr int kGridZOrder = 100;
constexpr int kColumns = 4;
constexpr float kGap = 15;

// The same id means two things: with the item type it is gold, with the skill type it is the
// revival counter, so it must be read together with the type.
constexpr int kGoldOrRevives = 1000;
constexpr int kEndlessStartItem = 501;
constexpr int kEndlessEndItem = 502;
constexpr int kItemType = 1;
constexpr int kSkillType = 2;

// The plane preview that a plane pack unlocks, by its showcase index.
struct PlanePack {
    int pack;
    int showcaseIndex;
};
const PlanePack kPlanePacks[] = {{7, 1}, {8, 3}, {14, 2}, {30, 2}};

// Rows of four below the first: two more tiles of body each.
float bodyHeight(std::size_t count) {
    // One to four rewards give 4, five to eight give 6, and nine gives 4 + 2 * ((9 - 4 + 3) / 4) =
    // 8. The integer division rounds a partly filled row up to a whole one.
    if (count <= kColumns) {
        return 4;
    }
    return 4 + 2 * static_cast<float>((count - kColumns + kColumns - 1) / kColumns);
}

// Reads the stored counter, taking 0 as its default, and writes the sum back, so the amount is
// added to what the player has and does not replace it.
void raiseCounter(UserDataType type, int amount) {
    MyUtil::saveUserInfoByType(type, ClampedInt::sum64(MyUtil::getUserInfoByType(type, 0), amount),
                               0);
}

// A reward never takes anything, and a row of no known type gives nothing: both are skipped.
void credit(int id, int type, int count) {
    // From here on count is at least 1, which the negated calls below rely on: a negative count
    // would turn them into a deduction.
    if (count <= 0 || (type != kItemType && type != kSkillType)) {
        RewardSkips::report(id, type, count);
        return;
    }
    if (type == kItemType) {
        if (id == kGoldOrRevives) {
            MyUtil::addUserGold(count);
        } else {
            // Subtracting a negative amount adds it: a count of 3 is passed as -3 and raises the
            // stock of this id by 3. The default case of the skill switch works the same way.
            MyUtil::subXingHun(id, -count);
        }
        return;
    }
    switch (id) {
        case kEndlessStartItem:
            raiseCounter(USER_ENDLESS_START_NUM, count);
            break;
        case kEndlessEndItem:
            raiseCounter(USER_ENDLESS_END_NUM, count);
            break;
        case kGoldOrRevives:
            raiseCounter(USER_REVIVAL_NUM, count);
            break;
        default:
            MyUtil::subActivateSkillNum(id, -count);
            break;
    }
}

// Does nothing for a pack outside the table. Packs 14 and 30 share showcase index 2, so either one
// plays the unlock on the same preview.
void unlockPlanePreview(int packId) {
    const auto* found =
        std::find_if(std::begin(kPlanePacks), std::end(kPlanePacks),
                     [packId](const PlanePack& entry) { return entry.pack == packId; });
    if (found == std::end(kPlanePacks)) {
        return;
    }
    UIScene* scene = UIScene::getInstance();
    // The cast gives null when the start page is absent or is another class, and the title part
    // below still runs. The chooser overlay is told instead of the page when there is one.
    if (auto* start = dynamic_cast<ShouYeLayer*>(scene->getChildByTag(UIScene::kStartPageTag))) {
        if (start->chooserOverlay != nullptr) {
            start->chooserOverlay->addPlaneLiBao(true);
        } else {
            start->addPlaneLiBao(true);
        }
    }
    auto* title = dynamic_cast<FirstShowLayer*>(scene->getChildByTag(UIScene::kTitleTag));
    if (title == nullptr) {
        return;
    }
    const auto entry = title->planeShowcase.find(found->showcaseIndex);
    auto* preview = entry != title->planeShowcase.end()
                        ? dynamic_cast<PlaneDisplayLayer*>(entry->second)
                        : nullptr;
    // The sound and the animation go together: without a preview that still has its lock armature,
    // neither is played.
    if (preview == nullptr || preview->lockArmature == nullptr) {
        return;
    }
    AudioUtil::playEffect("open_fp", false, 1, 0, 1);
    preview->lockArmature->getAnimation()->play("pskey99_2");
}

void closePopUp(engine::Node* frame, ShowModel mode, int ownerTag, int packId) {
    // The arguments are copies, so nothing after this removal reads the frame or the touch
    // listener attached to it.
    frame->removeFromParent();
    if (packId == pack_id::kSingleDraw || packId == pack_id::kTenDraws) {
        if (LotteryDrawLayer* board = LotteryDrawLayer::openBoard()) {
            board->lotteryReFreshOnce();
        }
    }
    // Both conditions count: a pack shown for another owner, or a reward of another mode on the
    // title page, leaves the plane previews alone.
    if (mode == SHOW_MODEL_PACK && ownerTag == UIScene::kTitleTag) {
        unlockPlanePreview(packId);
    }
}

}  // namespace

void FirstShowLayer::showLottery(std::vector<int> ids, std::vector<int> types,
                                 std::vector<int> counts, ShowModel mode, engine::Node* owner,
                                 int packId) {
    // The three lists are read in parallel, so the shortest sets the number of rewards: 3 ids, 3
    // types and 2 counts give 2. Surplus entries are neither shown nor credited.
    const std::size_t count = std::min({ids.size(), types.size(), counts.size()});
    if (count == 0) {
        return;
    }
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(
        bodyHeight(count), {{"bg", "mui100_4.png"},
                            {"top", "mui100_2.png"},
                            {"bottom", "mui100_3.png"},
                            {"topEFF", "gdui2_1"},
                            {"bottomEFF", "gdui3_1"},
                            {"title", "mui100_1.png"},
                            {"titleTXT", "mui100_txt8.png"},
                            {"labelName", MyUtil::getChineseByKey("djpmgbck")}});
    if (frame == nullptr) {
        return;
    }
    UIScene::getInstance()->addChild(frame, kPopUpZOrder, kRewardPopUpName);
    engine::Layer* grid = engine::Layer::create();
    frame->addChild(grid, kGridZOrder);

    // Only the tag is kept for the close handler, because the owner may be gone by the time the
    // player touches the pop-up. A null owner gets the invalid tag.
    const int ownerTag = owner != nullptr ? owner->getTag() : engine::Node::INVALID_TAG;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch. Without it onTouchEnded would not be called and the pop-up
    // could not be closed; with swallowing on, nothing below receives the touch either.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [frame, mode, ownerTag, packId](engine::Touch*, engine::Event*) {
        closePopUp(frame, mode, ownerTag, packId);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, frame);

    const bool doubled =
        mode == SHOW_MODEL_VIP_DOUBLED && MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) != 0;
    engine::Size first;
    for (std::size_t i = 0; i < count; ++i) {
        // The doubling is done in 64 bits, because twice a large count can exceed an int before it
        // is brought back to one. The same amount goes to the icon and to the credit, so the
        // player gets what is shown.
        const int amount = doubled ? ClampedInt::toInt(2LL * counts[i]) : counts[i];
        if (IconSprite* icon =
                LotteryDrawLayer::getSpriteByTypeAndPidAndNum(types[i], ids[i], amount)) {
            const engine::Size size = icon->frameSprite->getContentSize();
            const int column = static_cast<int>(i % kColumns);
            const int row = static_cast<int>(i / kColumns);
            // Positions are icon centres measured from the grid's origin as the top left corner,
            // with rows going down into negative y. For icons of 80 by 80, index 6 is column 2 of
            // row 1: x = 40 + 95 * 2 = 230 and y = -95 - 40 = -135.
            icon->setPosition(size.width * 0.5f + (size.width + kGap) * column,
                              -(size.height + kGap) * row - size.height * 0.5f);
            grid->addChild(icon);
            if (i == 0) {
                first = size;
            }
        }
        // Stands outside the icon check, so a reward without an icon is still credited. Crediting
        // happens here while the grid is filled; closing the pop-up adds nothing.
        credit(ids[i], types[i], amount);
    }
    // Five rewards make 4 columns and (5 + 3) / 4 = 2 rows, so the block is four icons and three
    // gaps wide, and two icons and one gap high, measured by the first icon.
    const int columns = static_cast<int>(std::min<std::size_t>(count, kColumns));
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    const engine::Size block(first.width * columns + kGap * (columns - 1),
                             first.height * rows + kGap * (rows - 1));
    grid->setContentSize(block);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The origin is the block's top left corner, so it goes half a block left of the screen's
    // centre and half a block above it.
    grid->setPosition(visible.width * 0.5f - block.width * 0.5f,
                      visible.height * 0.5f + block.height * 0.5f);
    AudioUtil::playEffect("ddx", false, 1, 0, 1);
}
