/*
 * Builds a warning dialog from a shared frame layer and a line of text, and passes the player's
 * choice on. The frame reports its buttons to this node through its delegate; each click becomes a
 * code that answer() hands to this node's own delegate before the dialog goes away.
 */
#include "game/app/HintUpLevel.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kFrameHeight = 3.0f;

}  // namespace

// The hint comes back autoreleased, so the caller has to add it to a parent to keep it.
HintUpLevel* HintUpLevel::create() {
    auto* hint = new HintUpLevel();
    if (!hint->init()) {
        delete hint;
        return nullptr;
    }
    hint->autorelease();
    return hint;
}

bool HintUpLevel::init() {
    if (!engine::Node::init()) {
        return false;
    }
    PlaneUpgradeBGLayer::RoleMap frameMap{
        {"bg", "mui100_4.png"},
        {"top", "mui100_2_4.png"},
        {"bottom", "mui100_3.png"},
        {"leftBtnNormalImage", "mui_bnt3_5.png"},
        {"leftBtnSelectImage", "mui_bnt3_6.png"},
        {"rightBtnNormalImage", "mui_bnt4_3.png"},
        {"rightBtnSelectImage", "mui_bnt4_4.png"},
        {"3", "mui_txt40_1.png"},
        {"4", "mui_txt40_2.png"},
        {"5", "wui_txt2_3.png"},
        {"6", "wui_txt2_4.png"},
        {"btnEFF", "gdui4_1"},
        {"topEFF", "gdui6_1"},
        {"bottomEFF", "gdui3_1"},
    };
    // The negative z order puts the frame behind the warning text, which is added at the default
    // order. Without a frame init still succeeds, and the dialog shows its text alone.
    if (PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameMap)) {
        frame->delegate = this;
        addChild(frame, kFrameZOrder);
    }
    engine::Label* warning = engine::Label::createWithSystemFont(
        MyUtil::getChineseByKey("dic10076"), "Arial", 20, engine::Size::ZERO,
        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    addChild(warning);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Relative to this node, so the text is at the middle of the screen while the node itself
    // stays at the origin.
    warning->setPosition(visible.width / 2, visible.height / 2);
    return true;
}

void HintUpLevel::clickLeftBtn() {
    answer(kGetStronger);
}

void HintUpLevel::clickRightBtn() {
    answer(kFightAnyway);
}

// Both buttons end here. Without a delegate the dialog just closes.
void HintUpLevel::answer(int code) {
    // The owner may remove this dialog, or the screens holding it, while it handles the answer.
    const engine::RefPtr<HintUpLevel> keepAlive(this);
    AudioUtil::playEffect("ui_open", false, 1.0f, 0.0f, 1.0f);
    if (delegate != nullptr) {
        delegate->onResultValue(code);
    }
    // Comes last, so the owner handles the answer while the dialog is still in place, unless the
    // owner removes it itself.
    removeFromParent();
}
