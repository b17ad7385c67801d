#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {

// A one-line text input box over a nine-slice background. A tap on the box begins editing; with
// no keyboard on this platform, the host (or a test) types and commits through the keyboard
// entry points below, which report to the delegate in the order a real keyboard would: did
// begin, text changed for each change, did end, return.
class EditBox : public Node {
  public:
    static constexpr int kDefaultFontSize = 20;
    static constexpr int kNoMaxLength = -1;

    // A null background gives a box without one. The background takes the box's size.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Taken as it is, without telling the delegate; cut to the maximum length.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& placeholder) { placeholder_ = placeholder; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(int fontSize) { fontSize_ = fontSize; }
    int getFontSize() const { return fontSize_; }
    // In characters (UTF-8 code points); 0 or less: no limit.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    int getMaxLength() const { return maxLength_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    Scale9Sprite* getBackgroundSprite() const { return background_.get(); }

    void setContentSize(const Size& size) override;

    // Keyboard entry points. Typing and committing do nothing unless editing; typed text that
    // does not fit the maximum length is cut, and a change of nothing is not reported.
    void beginEditing();
    void typeText(const std::string& typed);
    void commitEditing();
    bool isEditing() const { return editing_; }

    void describeFields(DumpFields& fields) const override;

  protected:
    EditBox() = default;
    ~EditBox() override = default;

  private:
    bool isTouchInside(const Touch* touch) const;
    std::string fitted(const std::string& text) const;

    std::string text_;
    std::string placeholder_;
    int fontSize_ = kDefaultFontSize;
    int maxLength_ = kNoMaxLength;
    bool editing_ = false;
    EditBoxDelegate* delegate_ = nullptr;
    RefPtr<Scale9Sprite> background_;  // also a child of the box
    RefPtr<EventListenerTouchOneByOne> touchListener_;
};

}  // namespace engine
