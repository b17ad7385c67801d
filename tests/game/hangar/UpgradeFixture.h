#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/rewards/RewardsFixture.h"
#include "support/AudioLog.h"

// The title screen with the art of the upgrade screen and its rows in known sizes, and a save whose
// five upgrade families sit at chosen levels.
class UpgradeFixture : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // A frame body short enough to keep the close button on the screen.
        addFrame("mui100_4.png", 440, 40);
        addFrame("mui101_1.png", 445, 90);
        addFrame("mui101_2.png", 445, 90);
        addFrame("mui_bnt2_5.png", 160, 50);
        addFrame("mui_bnt2_6.png", 160, 50);
        for (const char* pip : {"shengjifeiji11.png", "shengjifeij.png", "shengjifeij2.png"}) {
            addFrame(pip, 25, 20);
        }
        addFrame("fjjv.png", 40, 20);
        for (int n = 0; n <= 9; ++n) {
            addFrame("fjjv_" + std::to_string(n) + ".png", 12, 20);
            addFrame("sjwnzi_" + std::to_string(n) + ".png", 10.0f + n, 20);
        }
        for (int kind = 1; kind <= 5; ++kind) {
            addFrame("fjqhdiban_" + std::to_string(kind * 11) + ".png", 200, 80);
            addFrame("feijiupdes_" + std::to_string(kind) + ".png", 60, 20);
        }
        addFrame("mui_up_max1.png", 60, 30);
    }

    // The save holds the families at these levels (fid -> curLv); others as the default file.
    void writeLevels(const std::map<int, int>& levels) const {
        std::string rows;
        for (const auto& [fid, level] : levels) {
            rows += (rows.empty() ? "" : ",") + std::string("{\"fid\":") + std::to_string(fid) +
                    ",\"curLv\":" + std::to_string(level) + ",\"star\":1}";
        }
        writeSave("tb_fighter0.json", "[" + rows + "]");
    }

    static std::vector<std::string> playedEffects() { return AudioLog::playedEffects(); }

    static int savedLevel(int fid) {
        const OwnedFighter* record = MyUtil::getEquipmentById(fid);
        return record == nullptr ? -1 : record->curLv;
    }

    static std::string frameOf(const engine::Sprite* sprite) {
        return sprite->getSpriteFrame() == nullptr ? "" : sprite->getSpriteFrame()->getName();
    }

    // The texts of the floating tips on the one scene, oldest first.
    static std::vector<std::string> tipTexts() {
        std::vector<std::string> texts;
        for (engine::Node* child : UIScene::getInstance()->getChildren()) {
            if (child->getLocalZOrder() != UIScene::kTipZOrder) {
                continue;
            }
            for (engine::Node* inner : child->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(inner)) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }
};
