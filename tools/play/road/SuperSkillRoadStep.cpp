#include "SuperSkillRoadStep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "RoadTaps.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/app/DefTableView.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/hangar/SkillCell.h"
#include "game/hangar/SkillSlots.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/hangar/SuperSkillShowLayer.h"
#include "game/menu/ShouYeLayer.h"

namespace {

std::string slotsText() {
    std::string text;
    for (const int slot : SkillSlots::read()) {
        text += (text.empty() ? "[" : ", ") + std::to_string(slot);
    }
    return text + "]";
}

// The cell that shows the row; null when the table shows none.
const SkillCell* cellOfRow(const SuperSkillShowLayer* body, long row) {
    const auto* table =
        dynamic_cast<const DefTableView*>(body->getChildByName(SuperSkillLayer::kTableName));
    if (table == nullptr) {
        return nullptr;
    }
    for (const engine::Node* child : table->tableView->getContainer()->getChildren()) {
        const auto* cell = dynamic_cast<const SkillCell*>(child);
        if (cell != nullptr && cell->index == row) {
            return cell;
        }
    }
    return nullptr;
}

// Taps the check box of the row of the player's skill list.
bool tapCheckBox(RoadSteps& steps, const SuperSkillShowLayer* body, long row, int sid,
                 const char* what) {
    const SkillCell* cell = cellOfRow(body, row);
    return RoadTaps::tapThenStep(steps, cell != nullptr ? cell->checkBox : nullptr, "SkillCell",
                                 std::string(what) + " check box of skill " + std::to_string(sid));
}

// Unticks the skill of the last filled slot, so that ticking has a slot to fill.
bool freeASlot(RoadSteps& steps, const SuperSkillShowLayer* body,
               const std::vector<SkillModel>& skills) {
    const std::vector<int> slots = SkillSlots::read();
    const auto last = std::find_if(slots.rbegin(), slots.rend(), [](int slot) { return slot > 0; });
    const auto equipped = std::find_if(skills.begin(), skills.end(), [&](const SkillModel& skill) {
        return last != slots.rend() && skill.sid == *last && skill.state == SkillCell::kEquipped;
    });
    if (equipped == skills.end()) {
        return steps.fail(
            "the super-skill page SuperSkillLayer has no empty slot and no ticked "
            "skill to untick");
    }
    return tapCheckBox(steps, body, equipped - skills.begin(), equipped->sid, "untick");
}

}  // namespace

namespace SuperSkillRoadStep {

bool equipSuperSkill(RoadSteps& steps) {
    auto* startPage =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    if (startPage == nullptr || !startPage->homeShown) {
        return steps.fail("the start page ShouYeLayer is not in its home view");
    }
    steps.note("super-skill slots " + slotsText());
    if (!RoadTaps::tapThenStep(steps, startPage->getChildByTag(ShouYeLayer::kSkillButtonTag),
                               "ShouYeLayer", "skill button")) {
        return false;
    }
    const auto openPage = [startPage] {
        return dynamic_cast<SuperSkillLayer*>(
            startPage->getChildByName(SuperSkillLayer::kPageName));
    };
    if (!steps.stepUntil([&] { return openPage() != nullptr; },
                         "the super-skill page SuperSkillLayer did not open")) {
        return false;
    }
    const SuperSkillLayer* page = openPage();
    const SuperSkillShowLayer* body =
        dynamic_cast<const SuperSkillShowLayer*>(page->getChildByName(SuperSkillLayer::kBodyName));
    if (body == nullptr) {
        return steps.fail("the super-skill page SuperSkillLayer has no body SuperSkillShowLayer");
    }
    steps.note("super-skill page SuperSkillLayer open: slots " + slotsText());

    const std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    const auto free = std::find_if(skills.begin(), skills.end(), [](const SkillModel& skill) {
        return skill.state == SkillCell::kOwned;
    });
    if (free == skills.end()) {
        return steps.fail("the super-skill page SuperSkillLayer has no skill in no slot to tick");
    }
    const std::vector<int> slots = SkillSlots::read();
    if (std::find(slots.begin(), slots.end(), SkillSlots::kEmpty) == slots.end() &&
        !freeASlot(steps, body, skills)) {
        return false;
    }
    if (!tapCheckBox(steps, body, free - skills.begin(), free->sid, "tick")) {
        return false;
    }
    const std::vector<int> ticked = SkillSlots::read();
    if (std::find(ticked.begin(), ticked.end(), free->sid) == ticked.end()) {
        return steps.fail("ticking skill " + std::to_string(free->sid) +
                          " on the super-skill page SuperSkillLayer put it in no slot");
    }
    steps.note("super-skill slots " + slotsText());

    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(page);
    if (!RoadTaps::tapThenStep(steps,
                               frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr,
                               "SuperSkillLayer", "close button")) {
        return false;
    }
    if (!steps.stepUntil([&] { return openPage() == nullptr; },
                         "the super-skill page SuperSkillLayer did not close")) {
        return false;
    }
    steps.note("super-skill page SuperSkillLayer closed: slots " + slotsText());
    return true;
}

}  // namespace SuperSkillRoadStep
