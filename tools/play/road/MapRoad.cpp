/*
 * Plays the stage map by taps, from a stage's marker to the battle's loading screen, and reads the
 * records on the return. The helpers look up the map, the dialog, the power hint and the loading
 * screen in the UIScene at each call, so a wait can poll them while screens come and go.
 * startStage and getStronger share pressStart and part at the power hint, where one presses the
 * right button and the other the left. pressStart also stores the record count that afterBattle
 * compares with, so afterBattle belongs after it on the same object.
 */
#include "MapRoad.h"

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/testing/Host.h"
#include "engine/ui/ScrollView.h"
#include "game/app/HintUpLevel.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/menu/StageChoose.h"

namespace {

constexpr int kStageMapTag = 115;
constexpr int kHardKind = 4;

// A node with its own flag set is still not drawn under a hidden ancestor, so the climb goes up to
// the root. Null gives true, which is why mapSettled tests for null first.
bool shownWithAncestors(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Null while another scene runs or a loading node is up. The map, the pre-battle dialog and the
// power hint are all found through here, so they count as absent during a load.
engine::Node* startPage() {
    UIScene* scene = UIScene::existingInstance();
    if (scene == nullptr || engine::Director::getInstance()->getRunningScene() != scene ||
        scene->getChildByTag(UIScene::kLoadingTag) != nullptr) {
        return nullptr;
    }
    return scene->getChildByTag(UIScene::kStartPageTag);
}

// The map the chapter chooser holds, shown or not.
StageChoose* stageMap() {
    engine::Node* page = startPage();
    if (page == nullptr) {
        return nullptr;
    }
    // The map is a grandchild of the start page, so each child is asked for the tag. The cast
    // passes over a node of another type that carries the same tag.
    for (engine::Node* child : page->getChildren()) {
        if (auto* map = dynamic_cast<StageChoose*>(child->getChildByTag(kStageMapTag))) {
            return map;
        }
    }
    return nullptr;
}

// Settled on its page, listening, shown, its new-player pointer (which comes a frame after it)
// up when there is one.
bool mapSettled(const StageChoose* map) {
    // The offset must equal the page's resting place: 0 for page 1, minus two page widths for page
    // 3. A map still scrolling fails this, and a tap on a marker then would miss it.
    return map != nullptr && shownWithAncestors(map) && map->touchListener != nullptr &&
           !map->dialogOpen && map->getNumberOfRunningActions() == 0 &&
           map->mapView->getContentOffset().x ==
               StageChoose::kPageWidth * static_cast<float>(1 - map->page);
}

bool isNormalKind(int kind) {
    return kind >= 1 && kind <= 3;
}

// The page of the map a stage stands on.
int pageOfStage(const PassProperty& stage) {
    // A hard stage stands on the page of the stage in its kid, other stages on the page of their
    // own gkid. If kStagesPerPage were 10, host 10 would give 9 / 10 + 1 = 1 and host 11 would
    // give 10 / 10 + 1 = 2. A host below 1 falls back to page 1.
    const int host = stage.gktype == kHardKind ? stage.kid : stage.gkid;
    return host >= 1 ? (host - 1) / StageChoose::kStagesPerPage + 1 : 1;
}

const engine::Node* markerOf(const StageChoose& map, const PassProperty& stage) {
    if (stage.gktype == kHardKind) {
        // Stages and markers are matched by index, so the loop stops at the end of the shorter
        // list.
        for (std::size_t i = 0; i < map.specialStages.size() && i < map.specialMarkers.size();
             ++i) {
            if (map.specialStages[i]->gkid == stage.gkid) {
                return map.specialMarkers.at(i);
            }
        }
        return nullptr;
    }
    // Normal stages count from 1 and their markers lie in two lists, the passed ones first. With 5
    // passed markers, stage 3 is index 2 of the passed list, and stage 7 has index 6, so it is 6 -
    // 5 = 1 in the pending list. An index past both lists gives null, which tapNode reports as a
    // failure.
    const std::size_t index = static_cast<std::size_t>(stage.gkid - 1);
    if (index < map.passedMarkers.size()) {
        return map.passedMarkers.at(index);
    }
    const std::size_t pending = index - map.passedMarkers.size();
    return pending < map.pendingMarkers.size() ? map.pendingMarkers.at(pending) : nullptr;
}

const PlaneUpgradeBGLayer* preBattleDialog() {
    engine::Node* page = startPage();
    return page != nullptr ? dynamic_cast<const PlaneUpgradeBGLayer*>(
                                 page->getChildByTag(StageChoose::kDialogTag))
                           : nullptr;
}

// The hint is found by its type, not by a tag, and counts as up once it holds its frame, since the
// frame carries the buttons to press.
const PlaneUpgradeBGLayer* powerHintFrame() {
    engine::Node* page = startPage();
    if (page == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : page->getChildren()) {
        if (dynamic_cast<HintUpLevel*>(child) == nullptr) {
            continue;
        }
        for (engine::Node* part : child->getChildren()) {
            if (auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(part)) {
                return frame;
            }
        }
    }
    return nullptr;
}

// Reads the UIScene directly, because startPage returns null as long as the loading node is there.
bool battleLoading() {
    const UIScene* scene = UIScene::existingInstance();
    return scene != nullptr &&
           dynamic_cast<const StageLoading*>(scene->getChildByTag(UIScene::kLoadingTag)) != nullptr;
}

// Null for a missing or an empty menu, so that tapNode can fail with the button's name.
const engine::Node* firstItem(const engine::Menu* menu) {
    return menu != nullptr && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

std::string recordText(const UserPassInfo& record) {
    return "stage " + std::to_string(record.gkid) + " (" + std::to_string(record.gkstar) +
           " stars, best " + std::to_string(record.maxScore) + ")";
}

}  // namespace

MapRoad::MapRoad(RoadSteps& steps) : steps(steps) {}

// Asks for more than mapSettled: the map must also take taps. afterBattle relies on the
// difference, waiting first for the settled map and then, after a first pass, for this one.
StageChoose* MapRoad::readyMap() {
    StageChoose* map = stageMap();
    return mapSettled(map) && map->tapEnabled ? map : nullptr;
}

std::string MapRoad::whyNotPlayable(const StageChoose& map, int gkid) {
    const PassProperty* stage = MyUtil::getPassPropertyById(gkid);
    const std::string name = "stage " + std::to_string(gkid);
    if (stage == nullptr || (!isNormalKind(stage->gktype) && stage->gktype != kHardKind)) {
        return name + " is not a stage of the stage map";
    }
    const int passed = static_cast<int>(map.normalRecords.size());
    // One stage beyond the passed ones is open: with 4 passed, stage 5 can be played and stage 6
    // is locked.
    if (isNormalKind(stage->gktype) && gkid > passed + 1) {
        return name + " is locked: " + std::to_string(passed) + " stages are passed";
    }
    if (stage->gktype == kHardKind && !map.isOpenHardPass(stage->kid)) {
        return name + " is locked: stage " + std::to_string(stage->kid) + " is not passed";
    }
    // Nothing here turns the map's pages, so an open stage on another page is refused too.
    if (pageOfStage(*stage) != map.page) {
        return name + " is on chapter page " + std::to_string(pageOfStage(*stage)) +
               " and the map shows page " + std::to_string(map.page);
    }
    return std::string();
}

bool MapRoad::waitForMap(const std::string& why) {
    return steps.stepUntil([] { return readyMap() != nullptr; }, why);
}

bool MapRoad::tapNode(const engine::Node* node, const std::string& screen,
                      const std::string& button) {
    if (node == nullptr || node->getParent() == nullptr) {
        return steps.fail("no " + button + " to tap on the " + screen);
    }
    steps.note("tap the " + screen + "'s " + button);
    // A node's position is given in its parent's space, so the parent has to convert it; a node
    // without a parent has failed above.
    steps.host().tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    return true;
}

bool MapRoad::startStage(int gkid) {
    if (!pressStart(gkid)) {
        return false;
    }
    // pressStart returns with either the hint or the loading screen up. Without a hint the battle
    // is already loading and the wait below is met at once.
    if (powerHintFrame() != nullptr) {
        if (!tapNode(firstItem(powerHintFrame()->rightButtonMenu), "power hint",
                     "fight-anyway button")) {
            return false;
        }
    }
    return steps.stepUntil(battleLoading, "the battle loading screen did not open");
}

bool MapRoad::getStronger(int gkid) {
    if (!waitForMap("the stage map did not open")) {
        return false;
    }
    // A set as strong as the stage asks would start the battle instead.
    const PassProperty* stage = MyUtil::getPassPropertyById(gkid);
    // Checked before any tap, as the start button would leave the map for the battle. Equal power
    // counts as strong enough: 500 against 500 fails here. An unknown stage passes this test and
    // is refused by whyNotPlayable in pressStart.
    if (stage != nullptr && readyMap()->power >= stage->combat) {
        return steps.fail("no power hint comes up: the set is as strong as stage " +
                          std::to_string(gkid) + " asks");
    }
    if (!pressStart(gkid)) {
        return false;
    }
    if (powerHintFrame() == nullptr) {
        return steps.fail("the power hint did not come up on stage " + std::to_string(gkid));
    }
    return tapNode(firstItem(powerHintFrame()->leftButtonMenu), "power hint",
                   "get-stronger button");
}

bool MapRoad::pressStart(int gkid) {
    if (!waitForMap("the stage map did not open")) {
        return false;
    }
    const StageChoose* map = readyMap();
    // Taken before the battle, so that afterBattle can tell a first pass from a replay.
    recordsBefore = static_cast<int>(map->normalRecords.size());
    steps.note("stage map open: page " + std::to_string(map->page) + ", " +
               std::to_string(recordsBefore) + " stages passed, power " +
               std::to_string(map->power));
    if (startPage()->getChildByTag(StageChoose::kNextGuideTag) != nullptr) {
        return steps.fail(
            "the start page's new-player pointer on its back button takes every "
            "other touch");
    }
    const std::string reason = whyNotPlayable(*map, gkid);
    if (!reason.empty()) {
        return steps.fail(reason);
    }
    // An empty reason means that whyNotPlayable found this stage's properties, so the pointer is
    // not null.
    const PassProperty& stage = *MyUtil::getPassPropertyById(gkid);
    if (!tapNode(markerOf(*map, stage), "stage map", "stage " + std::to_string(gkid))) {
        return false;
    }
    // The dialog's pointer on its start button comes a frame after it.
    if (!steps.stepUntil(
            [] {
                const StageChoose* shown = stageMap();
                return preBattleDialog() != nullptr && shown != nullptr &&
                       shown->getNumberOfRunningActions() == 0;
            },
            "the pre-battle dialog did not open")) {
        return false;
    }
    steps.note("pre-battle dialog open: stage " + std::to_string(gkid) + ", recommended power " +
               std::to_string(stage.combat));
    if (!tapNode(firstItem(preBattleDialog()->bigButtonMenu), "pre-battle dialog",
                 "start button")) {
        return false;
    }
    // Either screen may follow, so the wait accepts both and the caller looks which one came.
    if (!steps.stepUntil([] { return battleLoading() || powerHintFrame() != nullptr; },
                         "the start button led nowhere")) {
        return false;
    }
    if (powerHintFrame() != nullptr) {
        steps.note("power hint open");
    }
    return true;
}

bool MapRoad::afterBattle(int gkid) {
    if (!steps.stepUntil([] { return mapSettled(stageMap()); },
                         "the stage map did not open again after the battle")) {
        return false;
    }
    const StageChoose* map = stageMap();
    const std::vector<UserPassInfo> records = MyUtil::getUserPassInfoByType(0);
    // A replay leaves the count as it was. With 4 records before the battle, 5 now mean a first
    // pass, and the last record is taken as the new one.
    const bool firstPass = static_cast<int>(records.size()) > recordsBefore;
    if (firstPass) {
        steps.note("first pass recorded: " + recordText(records.back()));
        // The last normal stage has no successor to wait for: with a count of 60, passing stage 59
        // waits for stage 60, and passing stage 60 waits for nothing.
        const bool nextOpens = gkid < map->normalStageCount;
        if (nextOpens && !waitForMap("stage " + std::to_string(gkid + 1) + " did not open")) {
            return false;
        }
        if (nextOpens) {
            steps.note("stage " + std::to_string(gkid + 1) + " open");
        }
    }
    std::string shown;
    for (const UserPassInfo& record : records) {
        shown += (shown.empty() ? "" : ", ") + recordText(record);
    }
    steps.note("stage records: " + (shown.empty() ? std::string("none") : shown));
    return true;
}
