#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/TableViewCell.h"
#include "game/rewards/GiftDataModel.h"

class PlaneEventDelegate;

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Sprite;
class Touch;
}  // namespace engine

// One row of the gift screen and the timed gift table: an offer's picture, title, name and
// reward icons, and the button that claims or buys it. An online gift counts down from the
// saved counter until it can be claimed.
class GiftCell : public engine::TableViewCell {
  public:
    // The cell shows `model`, which its owner keeps alive while the cell lives.
    static GiftCell* create(GiftDataModel* model);
    virtual bool init(GiftDataModel* model);

    // The countdown refresh of an online gift (scheduled every 0.01 s once it starts); the
    // argument is not read.
    void update(float dt) override;
    // Redraws the cell after its record changed.
    void updateData();
    // Shows another record in this cell, as a recycled table row does.
    void showModel(GiftDataModel* record);

    // The cell claims no touch: they reach its menus and the table under it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // Told after an online gift (clickLeftBtn) or the VIP daily pack (clickBigBtn) was claimed.
    PlaneEventDelegate* delegate = nullptr;
    // The row's background; every other part of the cell is its child.
    engine::Sprite* background = nullptr;
    GiftDataModel* model = nullptr;

  protected:
    GiftCell() = default;

  private:
    // The picture and title of the record's kind.
    void showPictureAndTitle(const GiftDataModel& record);
    void setButtonLook(bool claim);
    // Everything that follows the record; `vip`: the VIP pack is claimed, not bought.
    void redraw(bool vip);
    void showCountdown(int seconds);
    void fillCountdown(int seconds);
    void startRefresh();
    // Every reward of the record as an icon named "T" + its index, with its tap area.
    void addRewards(const GiftDataModel& record);
    void removeRewards();
    void pressButton();
    void claim();
    void claimOnlineGift();
    void tapReward(std::size_t index);

    // The seconds the countdown label shows now; -1 before the first refresh.
    int shownSeconds = -1;
    // The countdown's pattern and text, kept so that its tick takes nothing from the heap.
    std::string countdownPattern;
    std::string countdownText;
    // The rewards laid out by the last addRewards, "T0" onwards.
    std::size_t shownRewards = 0;
};
