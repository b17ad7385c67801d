#include "Charging.h"

#include <algorithm>

#include "AudioUtil.h"
#include "MyUtil.h"
#include "PlaneEventCode.h"
#include "PlaneLayer.h"
#include "ShouYeLayer.h"
#include "ShowEndlessSkyLayer.h"
#include "UIScene.h"
#include "UserDataType.h"
#include "YiJie.h"
#include "engine/base/ResetRegistry.h"

namespace {

constexpr int kSlotPack = 2;
constexpr int kSkillUsesPack = 3;
constexpr int kRevivePack = 5;
constexpr int kTopUpPack = 1;
constexpr int kEndlessItemsPack = 6;
constexpr int kTopUpZ = 500;
constexpr float kPollSeconds = 0.2f;

}  // namespace

Charging* Charging::_instance = nullptr;

PlaneLayer* Charging::runningBattle() {
    UIScene* scene = UIScene::existingInstance();
    return scene != nullptr ? dynamic_cast<PlaneLayer*>(scene->getChildByTag(UIScene::kBattleTag))
                            : nullptr;
}

Charging* Charging::getInstance() {
    if (_instance == nullptr) {
        _instance = new Charging();
        _instance->init();
        // A test host that resets the engine lets go of the order with it.
        engine::ResetRegistry::add([] {
            _instance->release();
            _instance = nullptr;
        });
    }
    if (_instance->getParent() == nullptr) {
        UIScene::getInstance()->addChild(_instance);
    }
    return _instance;
}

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

void Charging::PayMoney() {
    YiJie::getInstance()->sendSMS(getId());
    schedule(schedule_selector(Charging::updateCheckState), kPollSeconds);
}

void Charging::updateCheckState(float) {
    const int state = YiJie::getInstance()->getBuyState();
    if (state == YiJie::kBought) {
        unschedule(schedule_selector(Charging::updateCheckState));
        orderSuccess();
    } else if (state == YiJie::kBuyFailed) {
        unschedule(schedule_selector(Charging::updateCheckState));
        curParent = curLayer != nullptr ? curLayer->getParent() : nullptr;
        if (curLayer != nullptr) {
            curLayer->closeAllLayer(nullptr);
        }
        if (getId() != kTopUpPack) {
            showBuyjinbi();
        }
    }
}

void Charging::orderSuccess() {
    PlaneLayer* battle = runningBattle();
    const bool startPage = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag) != nullptr;
    if (getId() == kSlotPack) {
        if (!startPage) {
            // The pack's skill uses, second entry first; a pack of one entry gives that one.
            for (std::size_t entry = std::min<std::size_t>(items.size(), 2); entry-- > 0;) {
                MyUtil::subActivateSkillNum(items.at(entry)->pid, -items.at(entry)->num);
            }
        }
        std::vector<int> slots = MyUtil::getSkillActiveInfo();
        slots.resize(3, 0);
        slots[2] = 0;
        MyUtil::saveSkillInfo(slots);
        if (!startPage && battle != nullptr) {
            battle->daojishi();
        }
    } else if (getId() == kSkillUsesPack && !startPage && battle != nullptr) {
        battle->daojishi();
    } else if (getId() == kRevivePack && !items.empty()) {
        MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, items.at(0)->num - 1, 0);
        if (battle != nullptr) {
            PlaneLayer::resume(battle);
            battle->onResultValue(kRevive);
        }
    }
    if (getId() == kEndlessItemsPack) {
        refreshEndlessEntry();
    }
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    if (curLayer != nullptr && curLayer->getParent() != nullptr) {
        curLayer->removeFromParent();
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
    ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(kTopUpPack, 100);
    if (offer != nullptr && curParent != nullptr) {
        curParent->addChild(offer, kTopUpZ);
    }
}

void Charging::orderFaild() {
    if (curLayer != nullptr) {
        curLayer->closeAllLayer(nullptr);
    }
}
