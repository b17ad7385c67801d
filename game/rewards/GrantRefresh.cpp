#include "GrantRefresh.h"

#include <initializer_list>

#include "DefTableView.h"
#include "PackIds.h"
#include "PlaneEventDelegate.h"
#include "UIScene.h"
#include "engine/ui/TableView.h"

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

// Screens redrawn in this order; a pack's entries run one after the other. The super-skill
// page body's new slot (pack 2, "superSkill" > "showLayer") goes before its table's reload, the
// gift screen's VIP cell (pack 9, "gift" > "vip") after the new-player offer.
const Refresh kRefreshes[] = {
    {pack_id::kSkillSlot,
     pack_id::kSkillPage,
     UIScene::kStartPageTag,
     {"superSkill", "showLayer", "table"},
     reloadSkillTable},
    {pack_id::kNewPlayerFirst,
     pack_id::kNewPlayerLast,
     UIScene::kTitleTag,
     {"gift"},
     rebuildNewPlayerOffer},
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
