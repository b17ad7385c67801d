#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/app/DefTableView.h"
#include "game/app/UIScene.h"
#include "game/hangar/SkillCell.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/hangar/SuperSkillShowLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/RewardsFixture.h"

// The title screen and the start page's home view on the one scene, a skill save of the test's
// own, and the super-skill page opened through the start page's skill button.
class SuperSkillFixture : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        for (const char* frame : {"skill_box1.png", "skill_box2.png"}) {
            addFrame(frame, 84, 84);
        }
        addFrame("skill_lock.png", 40, 48);
        addFrame("skill_ep_yes1.png", 40, 40);
        addFrame("mui101_1.png", 445, 90);
        addFrame("mui101_2.png", 445, 90);
    }

    // The player's skills, in list order, each with its state and three uses.
    void writeSkills(const std::vector<std::pair<int, int>>& skills) const {
        std::string rows;
        for (const auto& [sid, state] : skills) {
            rows += (rows.empty() ? "" : ",") + std::string("{\"sid\":") + std::to_string(sid) +
                    ",\"lv\":1,\"state\":" + std::to_string(state) + ",\"times\":3}";
        }
        writeSave("tb_user_skill.json", "[" + rows + "]");
    }
    // Skills 100 to 104, each in the given state.
    void writeFiveSkills(const std::vector<int>& states) const {
        std::vector<std::pair<int, int>> skills;
        for (std::size_t row = 0; row < states.size(); ++row) {
            skills.emplace_back(100 + static_cast<int>(row), states[row]);
        }
        writeSkills(skills);
    }
    void writeSlots(const std::string& text) const { writeSave("tb_skill_state.json", text); }

    ShouYeLayer* openStartPage() {
        openTitle();
        startPage = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, false, 0);
        if (startPage != nullptr) {
            UIScene::getInstance()->addChild(startPage, UIScene::kStartPageZOrder,
                                             UIScene::kStartPageTag);
        }
        host.step();
        return startPage;
    }

    // Taps the start page's skill button; the page it opened, or null.
    SuperSkillLayer* openLoadout() {
        if (startPage == nullptr && openStartPage() == nullptr) {
            return nullptr;
        }
        tapCentre(startPage->getChildByTag(ShouYeLayer::kSkillButtonTag));
        host.step();
        return dynamic_cast<SuperSkillLayer*>(
            startPage->getChildByName(SuperSkillLayer::kPageName));
    }

    static SuperSkillShowLayer* bodyOf(const SuperSkillLayer* page) {
        return dynamic_cast<SuperSkillShowLayer*>(page->getChildByName(SuperSkillLayer::kBodyName));
    }

    // The table's cell that shows the row; null when none does.
    static SkillCell* cellOfRow(const SuperSkillShowLayer* body, long row) {
        auto* table =
            dynamic_cast<DefTableView*>(body->getChildByName(SuperSkillLayer::kTableName));
        if (table == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : table->tableView->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<SkillCell*>(child);
            if (cell != nullptr && cell->index == row) {
                return cell;
            }
        }
        return nullptr;
    }

    // What a slot icon shows: its frame's name, its picture's, or "" when blank.
    static std::string shownOn(const engine::Sprite* icon) {
        if (icon->getTextureRect().size.width <= 0) {
            return "";
        }
        const engine::SpriteFrame* frame = icon->getSpriteFrame();
        if (frame != nullptr && !frame->getName().empty()) {
            return frame->getName();
        }
        return icon->getTexture() != nullptr ? icon->getTexture()->getName() : "";
    }
    static std::vector<std::string> slotPictures(const SuperSkillShowLayer* body) {
        return {shownOn(body->slotIcon1), shownOn(body->slotIcon2), shownOn(body->slotIcon3)};
    }

    ShouYeLayer* startPage = nullptr;
};
