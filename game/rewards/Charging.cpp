/*
 * Carries one pack order from its start to its grant or failure. initWithIdAndNum loads the pack
 * and its number, PayMoney holds the saves, sends the payment and starts a poll, and
 * updateCheckState acts on the answer. A paid order goes through orderSuccess, which gathers the
 * rewards, shows them in the pop-up and applies the pack's own effect; a failed one closes its
 * dialog and offers the top-up. The steps share the current id, number, dialog and prize lists of
 * a single instance, so loading a new order replaces those of the order before.
 */
#include "game/rewards/Charging.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "engine/base/ResetRegistry.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/InfoStatistics.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/ChargeModel.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/data/UserDataType.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/ShowEndlessSkyLayer.h"
#include "game/rewards/GrantRefresh.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

constexpr int kTopUpZ = 500;
constexpr float kPollSeconds = 0.2f;

constexpr int kItemType = 1;
// An entry with this id takes the order's own number as its reward: with order number 103, entry 0
// becomes reward 103.
constexpr int kStandInId = 0;
// An entry with this id is drawn when the order is granted, as a fighter for the item type and as
// a skill for other types.
constexpr int kRandomId = 9999;
// Lottery item prizes below this id are planes: the prize brings the plane's set.
constexpr int kFirstNonPlaneItem = 104;
constexpr int kSkillIds[] = {100, 101, 102, 103, 104};

// The plane whose set each plane pack brings; the ten-draw brings plane 103's.
const std::map<int, int> kPlaneOfPack = {{pack_id::kPlane102, 102},
                                         {pack_id::kPlane101, 101},
                                         {pack_id::kPlane103, 103},
                                         {pack_id::kTenDraws, 103}};

// Both ends count as new-player packs.
bool isNewPlayerPack(int pack) {
    return pack >= pack_id::kNewPlayerFirst && pack <= pack_id::kNewPlayerLast;
}

UIScene* scene() {
    return UIScene::getInstance();
}

// Null when no child has the title tag and also when the tagged child is of another class, so
// callers must test the result.
FirstShowLayer* titleScreen() {
    return dynamic_cast<FirstShowLayer*>(scene()->getChildByTag(UIScene::kTitleTag));
}

ShouYeLayer* startPage() {
    return dynamic_cast<ShouYeLayer*>(scene()->getChildByTag(UIScene::kStartPageTag));
}

}  // namespace

Charging* Charging::_instance = nullptr;

PlaneLayer* Charging::runningBattle() {
    // Takes the existing scene and tests it for null, so asking for the battle works without a
    // scene.
    UIScene* one = UIScene::existingInstance();
    return one != nullptr ? dynamic_cast<PlaneLayer*>(one->getChildByTag(UIScene::kBattleTag))
                          : nullptr;
}

Charging* Charging::getInstance() {
    if (_instance == nullptr) {
        // The reference from new stays with _instance until the reset callback below gives it up.
        _instance = new Charging();
        _instance->init();
        // A test host that resets the engine lets go of the order with it.
        engine::ResetRegistry::add([] {
            _instance->release();
            _instance = nullptr;
        });
    }
    // Tested on every call and not just at creation: an instance that has lost its parent is
    // attached again before it is handed out.
    if (_instance->getParent() == nullptr) {
        UIScene::getInstance()->addChild(_instance);
    }
    return _instance;
}

// Replaces the current order. The prize lists are emptied here, so a caller with prizes must fill
// them after this call. With forgetDialog false the earlier dialog stays in curLayer, and the new
// order will close or remove it.
void Charging::initWithIdAndNum(int packId, int number, bool forgetDialog) {
    if (forgetDialog) {
        curLayer = nullptr;
    }
    setId(packId);
    setMRId(number);
    ids.clear();
    types.clear();
    counts.clear();
    items.clear();
}

Charging::~Charging() {
    // Ends a hold that is still open, so that it does not outlive the order that took it.
    releaseSaves();
}

// The flag lets one order take one hold however often this runs, which keeps the store's hold and
// release calls in pairs.
void Charging::holdSaves() {
    if (!holdingSaves) {
        holdingSaves = true;
        engine::SaveStore::getInstance()->hold();
    }
}

// Does nothing without a hold, so the poll, the stopped wheel and the destructor can all call it
// in whatever order they come.
void Charging::releaseSaves() {
    if (holdingSaves) {
        holdingSaves = false;
        engine::SaveStore::getInstance()->release();
    }
}

void Charging::spinPaidOut() {
    // A wheel that stops while another pack is the current order must not end that order's hold.
    if (getId() == pack_id::kSingleDraw) {
        releaseSaves();
    }
}

void Charging::PayMoney() {
    // The hold comes before the payment is sent, so that what the payment changes is not saved
    // ahead of what it buys.
    holdSaves();
    YiJie::getInstance()->sendSMS(getId());
    schedule(schedule_selector(Charging::updateCheckState), kPollSeconds);
}

bool Charging::isSettling() {
    // The running poll is itself the mark of an unsettled order. Both outcomes unschedule it, so
    // no separate flag has to be kept in step.
    return isScheduled(schedule_selector(Charging::updateCheckState));
}

void Charging::updateCheckState(float) {
    // A state that is neither bought nor failed leaves the poll scheduled, and the question is
    // asked again 0.2 s later.
    const int state = YiJie::getInstance()->getBuyState();
    if (state == YiJie::kBought) {
        unschedule(schedule_selector(Charging::updateCheckState));
        orderSuccess();
        // A single draw gives its prize when its wheel stops.
        const LotteryDrawLayer* board =
            getId() == pack_id::kSingleDraw ? LotteryDrawLayer::openBoard() : nullptr;
        // For packs other than the single draw board is null, so the hold ends right after the
        // grant. With an open board that is not ready, the hold stays until spinPaidOut ends it.
        if (board == nullptr || board->isReady) {
            releaseSaves();
        }
    } else if (state == YiJie::kBuyFailed) {
        releaseSaves();
        unschedule(schedule_selector(Charging::updateCheckState));
        // Held only while the top-up is added: a window the player closes later must go.
        curParent = curLayer != nullptr ? curLayer->getParent() : nullptr;
        if (curLayer != nullptr) {
            // The parent is read before this call because closing clears curLayer through
            // forgetLayer and can detach the dialog.
            curLayer->closeAllLayer(nullptr);
        }
        // A failed top-up is not answered with another top-up offer.
        if (getId() != pack_id::kTopUp) {
            showBuyjinbi();
        }
        curParent = nullptr;
    }
}

// Fills three parallel lists in which index i describes one reward. For the ten-draw it also saves
// the plane sets that the prizes bring, so it must run once per grant.
void Charging::collectRewards(std::vector<int>& rewardIds, std::vector<int>& rewardTypes,
                              std::vector<int>& rewardCounts) {
    if (getId() == pack_id::kTenDraws) {
        // The shortest list sets the count, so lists of 10, 10 and 9 give 9 prizes and no read
        // past an end.
        const std::size_t prizes = std::min({ids.size(), types.size(), counts.size()});
        rewardIds.assign(ids.begin(), ids.begin() + static_cast<long>(prizes));
        rewardTypes.assign(types.begin(), types.begin() + static_cast<long>(prizes));
        rewardCounts.assign(counts.begin(), counts.begin() + static_cast<long>(prizes));
        for (std::size_t i = 0; i < prizes; ++i) {
            // Prize 101 also saves pieces 101, 201, 301 and 401, while prize 104 or 202 brings no
            // set.
            if (rewardTypes[i] == kItemType && rewardIds[i] != kStandInId &&
                rewardIds[i] < kFirstNonPlaneItem) {
                addPlaneSet(rewardIds[i]);
            }
        }
    }
    const auto* catalogue = MyUtil::getChargeMap();
    const auto record = catalogue->find(getId());
    // Without a record the lists keep what they have: the prizes for a ten-draw, nothing for other
    // packs.
    if (record == catalogue->end() || record->second == nullptr) {
        return;
    }
    for (const Items* entry : record->second->gpsid) {
        // The order's number is put in before the test for the random id, so an order number of
        // 9999 is drawn at random too.
        int reward = entry->pid == kStandInId ? getMRId() : entry->pid;
        if (reward == kRandomId) {
            if (entry->type != kItemType) {
                // The remainder picks one of the five ids: a rand() of 7 gives index 2, which is
                // skill 102.
                reward = kSkillIds[static_cast<std::size_t>(std::rand()) % std::size(kSkillIds)];
            } else if (!drawFighterId(reward)) {
                // With no fighters to draw from the entry is dropped; otherwise the marker 9999
                // itself would be granted.
                continue;
            }
        }
        rewardIds.push_back(reward);
        rewardTypes.push_back(entry->type);
        rewardCounts.push_back(entry->num);
    }
}

void Charging::orderSuccess() {
    const auto* catalogue = MyUtil::getChargeMap();
    const auto found = catalogue->find(getId());
    const ChargeModel* record = found != catalogue->end() ? found->second : nullptr;
    // The purchase is reported ahead of the pack branches, so single draws are counted as well. A
    // pack without a record is reported with an empty name and amount 0.
    InfoStatistics::getOrderId();
    InfoStatistics::onChargeRequest("", record != nullptr ? record->name.c_str() : "",
                                    record != nullptr ? record->amount : 0.0, 1.0);
    InfoStatistics::OnChargeSuccess("");
    if (getId() == pack_id::kSingleDraw) {
        // The spin pays out its own prize.
        if (LotteryDrawLayer* board = LotteryDrawLayer::openBoard()) {
            board->lotteryPrize();
        }
        // Leaves before the pop-up, the refreshes and the dialog removal below, none of which
        // apply to a spin.
        return;
    }

    std::vector<int> rewardIds;
    std::vector<int> rewardTypes;
    std::vector<int> rewardCounts;
    collectRewards(rewardIds, rewardTypes, rewardCounts);
    // One pop-up credits the rewards once: on the title screen, which a battle keeps hidden, or
    // in a battle without one for the battle's plane chooser.
    PlaneLayer* battle = runningBattle();
    FirstShowLayer* title = titleScreen();
    if (title != nullptr || battle != nullptr) {
        engine::Node* owner = title != nullptr ? static_cast<engine::Node*>(title)
                                               : battle->getChildByTag(PlaneLayer::kChooserTag);
        FirstShowLayer::showLottery(rewardIds, rewardTypes, rewardCounts, SHOW_MODEL_PACK, owner,
                                    getId());
    }

    ShouYeLayer* page = startPage();
    const auto plane = kPlaneOfPack.find(getId());
    if (plane != kPlaneOfPack.end()) {
        if (battle != nullptr) {
            battle->refreshPlanesState(getId());
        }
        // The set is saved before the start page is told of the plane: pack kPlane102 saves 102,
        // 202, 302 and 402, then passes 102 to the page.
        addPlaneSet(plane->second);
        if (page != nullptr) {
            page->updateBeginPlane(plane->second);
        }
    } else if (getId() == pack_id::kEndlessIntro) {
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setBoolForKey("firstOpenWuJin", false);
        settings->flush();
    } else if (getId() == pack_id::kSkillSlot) {
        grantSkillSlot(page != nullptr);
    } else if (getId() == pack_id::kSkillUses || getId() == pack_id::kSkillPage) {
        // The skill page pack shares this branch but has no effect of its own; its rewards came
        // with the pop-up.
        if (page == nullptr && getId() == pack_id::kSkillUses && battle != nullptr) {
            battle->daojishi();
        }
    } else if (isNewPlayerPack(getId())) {
        raiseNewPlayerLevel();
    } else if (getId() == pack_id::kRevive) {
        if (record != nullptr && !record->gpsid.empty()) {
            // One revival is used at once by the revive below, so a pack of 5 saves 4. The test
            // for an empty list keeps at(0) from throwing.
            MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, record->gpsid.at(0)->num - 1, 0);
        }
        if (battle != nullptr) {
            PlaneLayer::resume(battle);
            battle->onResultValue(kRevive);
        }
    } else if (getId() == pack_id::kVip) {
        MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0);
        if (title != nullptr) {
            title->updateVipButton();
        }
    }
    if (getId() == pack_id::kEndlessItems) {
        refreshEndlessEntry();
    }
    GrantRefresh::afterGrant(getId());

    scene()->refreshUserName();
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // An order may have no dialog, or one that is already off its parent. The dialog is removed
    // directly and not through closeAllLayer, whose battle steps, such as the game-over result or
    // the countdown, belong to an offer that was turned down.
    if (curLayer != nullptr && curLayer->getParent() != nullptr) {
        curLayer->removeFromParent();
    }
}

void Charging::addPlaneSet(int plane) {
    for (int piece = plane; piece < plane + 400; piece += 100) {
        saveEqById(piece);
    }
}

void Charging::grantSkillSlot(bool onStartPage) {
    // The pack's skill uses came with its pop-up.
    std::vector<int> slots = MyUtil::getSkillActiveInfo();
    // Makes index 2 exist for a shorter list and cuts a longer one to three: {1} becomes {1, 0,
    // 0}, and {1, 1, 1} ends as {1, 1, 0}.
    slots.resize(3, 0);
    slots[2] = 0;
    MyUtil::saveSkillInfo(slots);
    PlaneLayer* battle = runningBattle();
    if (!onStartPage && battle != nullptr) {
        battle->daojishi();
    }
}

void Charging::raiseNewPlayerLevel() {
    // The gift cell offers pack kNewPlayerFirst plus this index, so raising it moves the offer on
    // to the next pack. From index 0, index 1 is saved and the gift mark is set under 1.
    const long long level = MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0) + 1;
    MyUtil::saveUserInfoByType(USER_NEW_PLAY_INDEX, level, 0);
    MyUtil::saveUserInfoByType(USER_NEW_PLAY_GIFT, 1, static_cast<int>(level));
    if (getId() == pack_id::kNewPlayerFirst) {
        if (FirstShowLayer* title = titleScreen()) {
            title->updateVipButton();
        }
    }
}

void Charging::refreshEndlessEntry() {
    engine::Node* page = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag);
    if (page == nullptr) {
        return;
    }
    if (auto* dialog = dynamic_cast<ShowEndlessSkyLayer*>(
            page->getChildByTag(ShouYeLayer::kEndlessDialogTag))) {
        dialog->refreshButtomItem();
    }
}

void Charging::showBuyjinbi() {
    // Creating the dialog already makes the top-up the current order, so getId() answers kTopUp
    // from here on. curParent must have been set beforehand; while it is null the offer is not
    // added to anything.
    ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kTopUp, 100);
    if (offer != nullptr && curParent != nullptr) {
        curParent->addChild(offer, kTopUpZ);
    }
}

void Charging::orderFaild() {
    if (curLayer != nullptr) {
        curLayer->closeAllLayer(nullptr);
    }
}

void Charging::forgetLayer(const ChargingLayer* dialog) {
    // The comparison matters when an older dialog closes after a newer one took the order: the
    // newer one stays attached.
    if (curLayer == dialog) {
        curLayer = nullptr;
    }
}

bool Charging::drawFighterId(int& fighter) {
    const std::map<int, FighterModel*>& fighters = *MyUtil::getWeapons();
    if (fighters.empty()) {
        return false;
    }
    auto drawn = fighters.begin();
    // With fighters 101, 102 and 103, a rand() of 7 advances 7 % 3 = 1 step and gives 102.
    std::advance(drawn, static_cast<long>(static_cast<std::size_t>(std::rand()) % fighters.size()));
    fighter = drawn->first;
    return true;
}

void Charging::saveEqById(int fid) {
    MyUtil::saveEqById(fid);
}
