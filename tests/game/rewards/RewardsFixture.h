#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ChargingLayer.h"
#include "FirstShowLayer.h"
#include "IconSprite.h"
#include "MyUtil.h"
#include "PlaneUpgradeBGLayer.h"
#include "UIScene.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "game/app/SceneFixture.h"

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

    static std::vector<ChargingLayer*> dialogsOn(const engine::Node* parent) {
        std::vector<ChargingLayer*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                found.push_back(dialog);
            }
        }
        return found;
    }

    static std::vector<PlaneUpgradeBGLayer*> popUps() {
        std::vector<PlaneUpgradeBGLayer*> found;
        for (engine::Node* child : UIScene::getInstance()->getChildren()) {
            if (child->getName() == FirstShowLayer::kRewardPopUpName) {
                found.push_back(dynamic_cast<PlaneUpgradeBGLayer*>(child));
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

    static int skillUses(int sid) {
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            if (skill.sid == sid) {
                return skill.times;
            }
        }
        return -1;
    }
};
