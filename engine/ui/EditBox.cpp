/*
 * Holds a line of text that changes by two routes: setText replaces it silently, while typeText
 * appends to it during an editing session and reports the result. Both pass through the same
 * length cut. A session opens when a touch begins and ends inside the shown box, or by a direct
 * beginEditing call, and lasts until commitEditing. The editing flag gates these steps, so a
 * repeated begin, or typing and committing outside a session, has no effect.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/DumpFields.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchForwarding.h"

namespace engine {

namespace {

// Byte length of the first `count` code points, or the whole text when it has fewer.
std::size_t bytesOfCodePoints(const std::string& text, int count) {
    std::size_t bytes = 0;
    // Each turn takes one byte and then its continuation bytes (10xxxxxx), so the cut never splits
    // a character: for "aé", 3 bytes long, a count of 1 gives 1 and a count of 2 gives 3.
    for (int seen = 0; bytes < text.size() && seen < count; ++seen) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
    }
    return bytes;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    EditBox* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (background != nullptr) {
        background_ = background;
        background_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addChild(background, -1);
    }
    // Comes after the background is stored, so that the override sizes and centres it too.
    setContentSize(size);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) { return isTouchInside(touch); };
    touchListener_->onTouchEnded = [this](Touch* touch, Event*) {
        if (isTouchInside(touch)) {
            beginEditing();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_, this);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (background_ != nullptr) {
        background_->setPreferredSize(size);
        // The background's anchor is its middle, so half the size centres it: in a 200 x 40 box it
        // sits at (100, 20).
        background_->setPosition(size.width / 2, size.height / 2);
    }
}

void EditBox::setText(const std::string& text) {
    text_ = fitted(text);
}

std::string EditBox::fitted(const std::string& text) const {
    if (maxLength_ <= 0) {
        return text;
    }
    return text.substr(0, bytesOfCodePoints(text, maxLength_));
}

void EditBox::beginEditing() {
    if (editing_) {
        return;
    }
    editing_ = true;
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidBegin(this);
    }
}

void EditBox::typeText(const std::string& typed) {
    if (!editing_) {
        return;
    }
    // The joined text is cut, not the typed part alone: with a limit of 5, "abcd" plus "efg" gives
    // "abcde". Typing more then yields the same text and ends below without a report.
    const std::string text = fitted(text_ + typed);
    if (text == text_) {
        return;
    }
    text_ = text;
    if (delegate_ != nullptr) {
        delegate_->editBoxTextChanged(this, text_);
    }
}

void EditBox::commitEditing() {
    if (!editing_) {
        return;
    }
    // Cleared before the callbacks, so a delegate that commits again from inside one causes no
    // second round.
    editing_ = false;
    // The delegate may remove the box; keep it for the second call.
    const RefPtr<EditBox> keep(this);
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidEnd(this);
    }
    // Tested again because the first call may have cleared or replaced the delegate.
    if (delegate_ != nullptr) {
        delegate_->editBoxReturn(this);
    }
}

bool EditBox::isTouchInside(const Touch* touch) const {
    const Rect box(Vec2::ZERO, getContentSize());
    return TouchForwarding::isShownWithAncestors(this) &&
           box.containsPoint(convertTouchToNodeSpace(touch));
}

void EditBox::describeFields(DumpFields& fields) const {
    fields.add("text", text_);
    fields.add("placeholder", placeholder_);
    fields.add("editing", editing_);
}

}  // namespace engine
