#include "ChargingLayer.h"

#include "AudioUtil.h"
#include "ChargeModel.h"
#include "Charging.h"
#include "MyUtil.h"
#include "PlaneEventCode.h"
#include "PlaneLayer.h"
#include "PlaneUpgradeBGLayer.h"
#include "ShouYeLayer.h"
#include "UIScene.h"
#include "YiJie.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

namespace {

constexpr int kFrameZ = 5;
constexpr int kRevivePack = 5;
constexpr float kPollSeconds = 0.2f;

bool isPlanePack(int pack) {
    return pack == 7 || pack == 8 || pack == 30;
}

const ChargeModel* packRecord(int pack) {
    const auto* catalogue = MyUtil::getChargeMap();
    if (catalogue == nullptr) {
        return nullptr;
    }
    const auto found = catalogue->find(pack);
    return found != catalogue->end() ? found->second : nullptr;
}

}  // namespace

ChargingLayer* ChargingLayer::createChargingLayerWithIdAndNumber(int packId, int MRId) {
    auto* dialog = new ChargingLayer();
    if (!dialog->initWithIdAndNum(packId, MRId)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool ChargingLayer::initWithIdAndNum(int packId, int number) {
    if (!engine::Layer::init()) {
        return false;
    }
    setId(packId);
    setMRId(number);
    Charging* order = Charging::getInstance();
    order->initWithIdAndNum(packId, number, true);
    if (packRecord(packId) == nullptr) {
        return false;
    }
    order->curLayer = this;
    addUIByNum(packId);
    return true;
}

void ChargingLayer::addUIByNum(int packId) {
    const ChargeModel* record = packRecord(packId);
    if (record == nullptr) {
        return;
    }
    const PlaneUpgradeBGLayer::RoleMap map{
        {"bg", "mui100_4_1.png"},
        {"top", "mui100_2_1.png"},
        {"bottom", "mui100_3_1.png"},
        {"closeNormalImage", "close1_1.png"},
        {"closeSelectImage", "close1_2.png"},
        {"topEFF", "gdui2_2"},
        {"bottomEFF", "gdui3_2"},
        {"title", "mui100_1_1.png"},
        {"titleTXT", record->title},
        {"btnNormalImage", "mui_bnt1_1.png"},
        {"btnSelectImage", "mui_bnt1_2.png"},
        {"1", "mui_txt1_10.png"},
        {"2", "mui_txt1_10.png"},
        {"btnEFF", "gdui4_1"},
    };
    if (PlaneUpgradeBGLayer* frame =
            PlaneUpgradeBGLayer::create(static_cast<float>(record->num), map)) {
        frame->delegate = this;
        addChild(frame, kFrameZ);
    }
    Charging::getInstance()->items = record->gpsid;
}

void ChargingLayer::closeAllLayer(engine::Node*) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    PlaneLayer* battle = Charging::runningBattle();
    if (battle == nullptr || isPlanePack(id)) {
        removeFromParent();
        if (isPlanePack(id)) {
            // The start page's carousel goes back to the plane the player owns.
            if (auto* page = dynamic_cast<ShouYeLayer*>(
                    UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag))) {
                page->ScrollFirstPlane();
            }
        }
        return;
    }
    if (id == kRevivePack) {
        PlaneLayer::resume(battle);
        battle->gameOverResultDialog();
        removeFromParent();
        return;
    }
    removeAllChildren();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Armature* countdown = engine::Armature::create("war_eff_c");
    countdown->setPosition(visible.width / 2, visible.height / 2);
    addChild(countdown);
    AudioUtil::playEffect("countdown", false, 1, 0, 1);
    countdown->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            const engine::RefPtr<ChargingLayer> held(this);
            removeFromParent();
            if (PlaneLayer* still = Charging::runningBattle()) {
                still->onResultValue(kResumeAfterPack);
            }
        });
    countdown->getAnimation()->play("wareff_c1");
}

void ChargingLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    Charging* order = Charging::getInstance();
    YiJie::getInstance()->sendSMS(order->getId());
    order->schedule(schedule_selector(Charging::updateCheckState), kPollSeconds);
}
