/*
 * Assembles the super-skill page and answers the buttons of its frame. The constructor settles the
 * loadout on disk first; createLayer then runs init and adds the frame and the body, which reads
 * the slots that were just saved. The page is the frame's delegate, so the close and big buttons
 * arrive at closeAllLayer and clickBigBtn. A frame or body that cannot be created is left out and
 * the page still opens.
 */
#include "game/hangar/SuperSkillLayer.h"

#include <algorithm>
#include <vector>

#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/SkillCell.h"
#include "game/hangar/SkillSlots.h"
#include "game/hangar/SuperSkillShowLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr float kFrameHeight = 19;
constexpr int kOfferZOrder = 500;

// Each empty slot, in order, takes the first owned skill in no slot; both files are written
// even when nothing changed.
void autoEquip() {
    std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    std::vector<int> slots = SkillSlots::read();
    for (int& slot : slots) {
        // A locked slot holds -1, not 0, so it is passed over here together with the filled ones.
        if (slot != SkillSlots::kEmpty) {
            continue;
        }
        const auto free = std::find_if(skills.begin(), skills.end(), [](const SkillModel& skill) {
            return skill.state == SkillCell::kOwned;
        });
        if (free != skills.end()) {
            // Marking the skill equipped in the local list keeps the next empty slot from finding
            // it again. With slots 5, 0, 0 and skills 7 and 8 owned but unslotted, the result is
            // 5, 7, 8; with no skill left a slot stays 0.
            free->state = SkillCell::kEquipped;
            slot = free->sid;
        }
    }
    MyUtil::saveUserSkillData(skills);
    MyUtil::saveSkillInfo(slots);
}

}  // namespace

SuperSkillLayer::SuperSkillLayer() {
    // This has to come before addBody, because the body draws its icons from the saved slots when
    // it is built.
    autoEquip();
}

SuperSkillLayer* SuperSkillLayer::createLayer() {
    auto* page = new SuperSkillLayer();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    // The frame and the body are added after autorelease, once init has succeeded, so a page that
    // failed to initialise gets no children.
    page->addFrame();
    page->addBody();
    return page;
}

bool SuperSkillLayer::init() {
    return engine::Layer::init();
}

void SuperSkillLayer::addFrame() {
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(kFrameHeight, {{"bg", "mui100_4.png"},
                                                   {"top", "mui100_2.png"},
                                                   {"bottom", "mui100_3.png"},
                                                   {"title", "mui100_1.png"},
                                                   {"titleTXT", "mui100_txt4.png"},
                                                   {"btnNormalImage", "mui_bnt1_1.png"},
                                                   {"btnSelectImage", "mui_bnt1_2.png"},
                                                   {"1", "mui_txt1_5.png"},
                                                   {"2", "mui_txt1_6.png"},
                                                   {"closeNormalImage", "close1_1.png"},
                                                   {"closeSelectImage", "close1_2.png"},
                                                   {"btnEFF", "gdui4_1"},
                                                   {"topEFF", "gdui2_1"},
                                                   {"bottomEFF", "gdui3_1"}});
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame);
    }
}

void SuperSkillLayer::addBody() {
    if (SuperSkillShowLayer* body = SuperSkillShowLayer::create()) {
        addChild(body, 0, kBodyName);
    }
}

void SuperSkillLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}

void SuperSkillLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    if (ChargingLayer* offer =
            ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kSkillPage, 100)) {
        // The offer is a child of the page, so closing the page takes it away too; the high
        // z-order keeps it above the frame and body.
        addChild(offer, kOfferZOrder);
    }
}
