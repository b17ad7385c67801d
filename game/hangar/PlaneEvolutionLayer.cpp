/*
 * Joins the dialog frame to the evolution rows and answers the frame's buttons. createScene wires
 * two delegates: the frame reports closing and the big button to this layer, while each row
 * reports to the body. The parts find one another by child name, so "show", kScreenName and
 * kLotteryPageName must be the same where a child is added and where it is looked up.
 */
#include "game/hangar/PlaneEvolutionLayer.h"

#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"
#include "game/menu/Constructed.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/ShowLotteryLayer.h"

PlaneEvolutionLayer* PlaneEvolutionLayer::createScene(std::vector<int> fids) {
    auto* layer = new PlaneEvolutionLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(19, {{"bg", "mui100_4.png"},
                                         {"top", "mui100_2.png"},
                                         {"bottom", "mui100_3.png"},
                                         {"title", "mui100_1.png"},
                                         {"titleTXT", "mui100_txt2.png"},
                                         {"btnNormalImage", "mui_bnt1_3.png"},
                                         {"btnSelectImage", "mui_bnt1_4.png"},
                                         {"1", "mui_txt1_3.png"},
                                         {"2", "mui_txt1_4.png"},
                                         {"closeNormalImage", "close1_1.png"},
                                         {"closeSelectImage", "close1_2.png"},
                                         {"btnEFF", "gdui4_1"},
                                         {"topEFF", "gdui2_1"},
                                         {"bottomEFF", "gdui3_1"}});
    if (frame != nullptr) {
        frame->delegate = layer;
        layer->addChild(frame);
    }
    // Without a body the screen still opens with the frame alone, and upCell then finds no "show"
    // and does nothing.
    if (PlaneEvolutionShowLayer* body = PlaneEvolutionShowLayer::create(std::move(fids))) {
        for (EvolutionCell* cell : body->cells) {
            cell->delegate = body;
        }
        layer->addChild(body, 0, "show");
    }
    return layer;
}

// Each step may come up empty: no start page, no screen of that name, no page on it or a child of
// another type all give null.
ShowLotteryLayer* PlaneEvolutionLayer::lotteryPageOn(engine::Node* startPage) {
    engine::Node* screen = startPage != nullptr ? startPage->getChildByName(kScreenName) : nullptr;
    return screen != nullptr
               ? dynamic_cast<ShowLotteryLayer*>(screen->getChildByName(kLotteryPageName))
               : nullptr;
}

void PlaneEvolutionLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Removal may free this layer, so what follows goes through the scene singleton and the start
    // page and uses no member.
    removeFromParent();
    auto* page =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    if (page != nullptr) {
        page->addXinshou4();
        page->updateZhanliFenshu();
    }
}

void PlaneEvolutionLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // The name marks an open page: a second press plays the sound but does not stack another page.
    if (getChildByName(kLotteryPageName) != nullptr) {
        return;
    }
    if (ShowLotteryLayer* lottery = constructAndInit<ShowLotteryLayer>()) {
        addChild(lottery, 0, kLotteryPageName);
    }
}

void PlaneEvolutionLayer::upCell() {
    if (auto* body = dynamic_cast<PlaneEvolutionShowLayer*>(getChildByName("show"))) {
        body->updateC();
    }
}

void PlaneEvolutionLayer::addXinshou1() {}
