#include "game/rewards/GrantRefresh.h"

#include <initializer_list>

#include "engine/ui/TableView.h"
#include "game/app/DefTableView.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/UIScene.h"
#include "game/data/PackIds.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/hangar/SuperSkillShowLayer.h"
#include "game/rewards/GiftCell.h"
#include "game/rewards/GiftLayer.h"

namespace {

// One screen to redraw: the packs that change what it shows, where it hangs (a child of the one
// scene by tag, then child names) and how it is redrawn.
struct Refresh {
    int firstPack;
    int lastPack;
    int rootTag;
    std::initializer_list<const char*> path;
    void (*redraw)(engine::Node& screen);
};

// The super-skill page's body takes the slot just bought.
void openSkillSlot(engine::Node& screen) {
    if (auto* body = dynamic_cast<SuperSkillShowLayer*>(&screen)) {
        ++body->openSlotCount;
        body->updateShow();
    }
}

void reloadSkillTable(engine::Node& screen) {
    auto* table = dynamic_cast<DefTableView*>(&screen);
    if (table != nullptr && table->tableView != nullptr) {
        table->tableView->reloadData();
    }
}

// The gift screen rebuilds its new-player offer for the new level, or drops it.
void rebuildNewPlayerOffer(engine::Node& screen) {
    if (auto* gifts = dynamic_cast<PlaneEventDelegate*>(&screen)) {
        gifts->clickRightBtn();
    }
}

// The gift screen's VIP cell switches to its claim look.
void showVipClaim(engine::Node& screen) {
    if (auto* cell = dynamic_cast<GiftCell*>(&screen)) {
        cell->updateData();
    }
}

// Screens redrawn in this order; a pack's entries run one after the other, so the super-skill
// page's new slot shows before its table reloads.
const Refresh kRefreshes[] = {
    {pack_id::kSkillSlot,
     pack_id::kSkillSlot,
     UIScene::kStartPageTag,
     {SuperSkillLayer::kPageName, SuperSkillLayer::kBodyName},
     openSkillSlot},
    {pack_id::kSkillSlot,
     pack_id::kSkillPage,
     UIScene::kStartPageTag,
     {SuperSkillLayer::kPageName, SuperSkillLayer::kBodyName, SuperSkillLayer::kTableName},
     reloadSkillTable},
    {pack_id::kNewPlayerFirst,
     pack_id::kNewPlayerLast,
     UIScene::kTitleTag,
     {GiftLayer::kName},
     rebuildNewPlayerOffer},
    {pack_id::kVip,
     pack_id::kVip,
     UIScene::kTitleTag,
     {GiftLayer::kName, GiftLayer::kVipCellName},
     showVipClaim},
};

engine::Node* find(const Refresh& refresh) {
    engine::Node* node = UIScene::getInstance()->getChildByTag(refresh.rootTag);
    for (const char* name : refresh.path) {
        if (node == nullptr) {
            return nullptr;
        }
        node = node->getChildByName(name);
    }
    return node;
}

}  // namespace

void GrantRefresh::afterGrant(int packId) {
    for (const Refresh& refresh : kRefreshes) {
        if (packId < refresh.firstPack || packId > refresh.lastPack) {
            continue;
        }
        if (engine::Node* screen = find(refresh)) {
            refresh.redraw(*screen);
        }
    }
}
