/*
 * Drives the backpack window the way a player does, by tapping through the host and stepping a
 * frame, and reads back what the window, the bag and the sounds show. A test writes the bag first,
 * then opens the window, which sets the pointer that the other helpers go through. Those helpers
 * dereference it unchecked, so a test must assert that opening succeeded before it uses them.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/TableView.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPachCell.h"
#include "game/hangar/BackPackLayer.h"
#include "game/hangar/BackPackShowLayer.h"
#include "game/hangar/BackPackTableView.h"
#include "game/hangar/TextInfo.h"
#include "game/hangar/UpgradeFixture.h"

// The backpack window on the one scene, opened on a bag file of the test's, with its art in known
// sizes. The content pack's items: star souls 100 (price 50) and 101 (60) list under tab 0,
// the alloy plate 1002 (30) under tab 1, the gold pouch 1000 (100) and the repair kit 1001 (150)
// under tab 2.
class BackPackFixture : public UpgradeFixture {
  protected:
    // The frames are registered before a test opens the window, so that its sprites and buttons
    // have known sizes for the taps to aim at.
    void SetUp() override {
        UpgradeFixture::SetUp();
        for (const char* tab : {"lbbnt1_1.png", "lbbnt1_2.png"}) {
            addFrame(tab, 100, 40);
        }
        for (const char* box : {"lbxz_1.png", "lbxz_2.png"}) {
            addFrame(box, 40, 40);
        }
        for (const char* frame : {"mui1_box1.png", "mui1_box2.png"}) {
            addFrame(frame, 70, 70);
        }
        addFrame("lbicon_1.png", 20, 20);
        addFrame("main_ui_diamonds.png", 30, 30);
        for (const char* button : {"mui_bnt1_3.png", "mui_bnt1_4.png", "mui_bnt3_5.png",
                                   "mui_bnt3_6.png", "mui_bnt4_3.png", "mui_bnt4_4.png"}) {
            addFrame(button, 120, 50);
        }
        markLaunched();
    }

    // Rows of pid and number, in bag order.
    void writeBag(const std::vector<std::pair<int, int>>& rows) const {
        // The comma is added only once there is text before it, so {{100, 2}, {101, 1}} gives two
        // objects with one comma between them, and an empty list gives "[]".
        std::string text;
        for (const auto& [pid, number] : rows) {
            text += (text.empty() ? "" : ",") + std::string("{\"pid\":") + std::to_string(pid) +
                    ",\"number\":" + std::to_string(number) + "}";
        }
        writeSave("tb_item.json", "[" + text + "]");
    }

    // Returns null when the window could not be created. The sounds of opening are dropped after
    // the first frame, so a test sees only the effects of its own taps.
    BackPackLayer* openWindow() {
        openTitle();
        window = BackPackLayer::create();
        if (window != nullptr) {
            UIScene::getInstance()->addChild(window, 500);
        }
        host.step();
        forgetSounds();
        return window;
    }

    static void forgetSounds() { engine::AudioEngine::getInstance()->clearCallLog(); }

    BackPackTableView* table() const { return window->body->table; }

    // The rows the table shows now, by index.
    std::vector<BackPachCell*> rows() const {
        std::vector<BackPachCell*> shown;
        for (engine::Node* child : table()->tableView->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<BackPachCell*>(child)) {
                shown.push_back(cell);
            }
        }
        // The container's child order need not be the row order, so the cells are sorted by index.
        // The result is a snapshot: call rows() again after a tap that may reload the table.
        std::sort(shown.begin(), shown.end(), [](const BackPachCell* a, const BackPachCell* b) {
            return a->getIdx() < b->getIdx();
        });
        return shown;
    }

    // The item's position is relative to its menu, hence the conversion to world space before the
    // tap. A null menu ends only this helper with a failure; the calling test runs on.
    void tapButton(const engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        const engine::Node* item = menu->getChildren().at(0);
        host.tap(menu->convertToWorldSpace(item->getPosition()));
        host.step();
    }

    void tapTab(int index) {
        tapCentre(window->body->tabs.at(index));
        host.step();
    }

    // Taps the place of the check box whether or not it is visible, which lets a test show that a
    // hidden one takes nothing.
    void tick(const BackPachCell* cell) {
        tapCentre(cell->checkBox);
        host.step();
    }

    // Null means that no confirmation is open. Only the window's direct children are searched.
    TextInfo* confirmation() const {
        for (engine::Node* child : window->getChildren()) {
            if (auto* dialog = dynamic_cast<TextInfo*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    static PlaneUpgradeBGLayer* dialogFrame(const engine::Node* dialog) {
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* frame = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                return frame;
            }
        }
        return nullptr;
    }

    // Which buttons of the window's frame show: "big" or "sides".
    std::string buttonsShown() const {
        const PlaneUpgradeBGLayer* frame = window->frame;
        // Each set counts as shown only when its menus and its effects are all visible. If both
        // sets or neither pass, the answer is "mixed", which matches no expected value and so
        // fails the test.
        const bool big = frame->bigButtonMenu->isVisible() && frame->bigButtonEffect->isVisible();
        const bool sides =
            frame->leftButtonMenu->isVisible() && frame->rightButtonMenu->isVisible() &&
            frame->leftButtonEffect->isVisible() && frame->rightButtonEffect->isVisible();
        return big == sides ? "mixed" : (big ? "big" : "sides");
    }

    // The total row's figure, or "" while the row is hidden.
    std::string totalShown() const {
        const BackPackShowLayer* body = window->body;
        const bool shown = body->totalCaption->isVisible() && body->currencyIcon->isVisible() &&
                           body->totalLabel->isVisible();
        return shown ? body->totalLabel->getString() : "";
    }

    // The bag's pids in order, with their counts.
    static std::vector<std::pair<int, int>> bagNow() {
        // Reads the bag in memory; what reached the disk is checked separately with readSave().
        std::vector<std::pair<int, int>> entries;
        for (const PackageModel* entry : MyUtil::getUserPackage()) {
            entries.emplace_back(entry->pid, entry->number);
        }
        return entries;
    }

    // A plain pointer that does not keep the window alive: a test that closes the window must hold
    // its own reference to look at it afterwards.
    BackPackLayer* window = nullptr;
};
