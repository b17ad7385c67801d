/*
 * Compares gold and bag with the previous observation and adds a line when more reward pop-ups are
 * open on the scene than before. The first observe() just takes a baseline, so it has to run
 * before a pop-up opens for that one to be listed. Later calls each replace the baseline, whether
 * or not they add a line.
 */
#include "RewardWatcher.h"

#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"

namespace {

std::size_t openPopUps() {
    const UIScene* scene = UIScene::existingInstance();
    if (scene == nullptr) {
        return 0;
    }
    std::size_t count = 0;
    for (const engine::Node* child : scene->getChildren()) {
        count += child->getName() == FirstShowLayer::kRewardPopUpName ? 1 : 0;
    }
    return count;
}

}  // namespace

RewardWatcher::Stores RewardWatcher::read() {
    Stores stores;
    stores.gold = MyUtil::getUserGold();
    for (const PackageModel* item : MyUtil::getUserPackage()) {
        // Items with a count of zero are left out, so a used-up item reads like one that was not
        // there.
        if (item->number != 0) {
            stores.bag[item->pid] = item->number;
        }
    }
    return stores;
}

std::string RewardWatcher::bagText(const std::map<int, int>& bag) {
    if (bag.empty()) {
        return "empty";
    }
    std::string text;
    for (const auto& [pid, number] : bag) {
        text += (text.empty() ? "" : ", ") + std::to_string(pid) + " x" + std::to_string(number);
    }
    return text;
}

std::string RewardWatcher::storesText() {
    const Stores now = read();
    return "gold " + std::to_string(now.gold) + ", bag " + bagText(now.bag);
}

void RewardWatcher::observe(std::vector<std::string>& lines) {
    const Stores now = read();
    const std::size_t open = openPopUps();
    // Several pop-ups that open between two calls share one line.
    if (known && open > popUpsOpen) {
        lines.push_back("reward pop-up opened: gold " + std::to_string(last.gold) + " -> " +
                        std::to_string(now.gold) + ", bag " + bagText(last.bag) + " -> " +
                        bagText(now.bag));
    }
    popUpsOpen = open;
    last = now;
    known = true;
}
