#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/SceneFixture.h"
#include "game/app/UIScene.h"
#include "game/data/ChargeModel.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"

// The one scene with its title screen, the dialog frames' and the pack art's armatures, and what
// the reward screens' tests look for on it.
class RewardsFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* file : {"animation/ui/uieff/gd_charge_ui.ExportJson",
                                 "animation/ui/wareff/war_eff_c.ExportJson"}) {
            armatures->addArmatureFileInfo(file);
        }
    }

    // Every guide done, so that no pointer covers the screen.
    FirstShowLayer* openTitle() {
        finishGuides();
        return dynamic_cast<FirstShowLayer*>(runScene(true)->getChildByTag(UIScene::kTitleTag));
    }

    // Opens the pack's dialog on the title screen at z 500, as the menus do.
    ChargingLayer* open(int pack, int number = 100) {
        ChargingLayer* dialog = ChargingLayer::createChargingLayerWithIdAndNumber(pack, number);
        if (dialog != nullptr) {
            UIScene::getInstance()->getChildByTag(UIScene::kTitleTag)->addChild(dialog, 500);
        }
        return dialog;
    }

    // The dialog's frame; null without one.
    static PlaneUpgradeBGLayer* frameOf(const engine::Node* dialog) {
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* frame = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                return frame;
            }
        }
        return nullptr;
    }

    // A pack of the catalogue made for the test: entries of (type, id, count, highlight).
    static void addPack(int id, int col, const std::vector<std::array<int, 4>>& entries) {
        auto* pack = new ChargeModel();
        pack->id = id;
        pack->col = col;
        pack->num = 6;
        pack->title = "pack_title1.png";
        for (const auto& entry : entries) {
            Items* item = Items::create();
            item->type = entry[0];
            item->pid = entry[1];
            item->num = entry[2];
            item->highlight = entry[3] != 0;
            pack->gpsid.pushBack(item);
        }
        ChargeModel*& slot = (*MyUtil::getChargeMap())[id];
        delete slot;
        slot = pack;
    }

    static std::vector<ChargingLayer*> dialogsOn(const engine::Node* parent) {
        std::vector<ChargingLayer*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                found.push_back(dialog);
            }
        }
        return found;
    }

    // The pictures of the reward pop-up's icons, in order.
    static std::vector<std::string> popUpPictures(const PlaneUpgradeBGLayer* popUp) {
        std::vector<std::string> pictures;
        for (const engine::Node* child : popUp->getChildren()) {
            for (const engine::Node* icon : child->getChildren()) {
                if (const auto* reward = dynamic_cast<const IconSprite*>(icon)) {
                    pictures.push_back(reward->iconFile);
                }
            }
        }
        return pictures;
    }

    // A touch at the centre of the node's content, through the engine's input.
    void tapCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        host.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    void tapAway() {
        host.tap(engine::Vec2(5, 5));
        host.step();
    }

    void stepSeconds(double seconds) { host.advance(seconds); }

    // An order without a dialog, settled and polled.
    void grant(int pack, int number = 100) {
        Charging* order = Charging::getInstance();
        order->initWithIdAndNum(pack, number, true);
        order->PayMoney();
        stepSeconds(0.25);
    }

    // The frame names of a node's sprite children from left to right.
    static std::string framesLeftToRight(const engine::Node* holder) {
        std::vector<const engine::Sprite*> sprites;
        for (const engine::Node* child : holder->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getSpriteFrame() != nullptr) {
                sprites.push_back(sprite);
            }
        }
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const engine::Sprite* a, const engine::Sprite* b) {
                             return a->getPositionX() < b->getPositionX();
                         });
        std::string frames;
        for (const engine::Sprite* sprite : sprites) {
            frames += (frames.empty() ? "" : " ") + sprite->getSpriteFrame()->getName();
        }
        return frames;
    }
};
