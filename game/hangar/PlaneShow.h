#pragma once

#include <string>
#include <vector>

#include "engine/scene/ControlButton.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
class RefCounted;
class ScrollView;
class Touch;
}  // namespace engine

class PlaneDisplayLayer;
class PlaneGrowUpNode;

// The start page's plane carousel: one page per flyable plane (100, 102, 103, 101), each the live
// preview the title screen keeps for it, turned by a swipe with wrap-around. The page shown
// decides the plane that flies: it is saved as "currgfid", and as "page" once the plane may fly.
class PlaneShow : public engine::Layer {
  public:
    // The smallest horizontal move between two move events that turns the page.
    static constexpr float kSwipeDistance = 10;
    static constexpr int kLeftArrowTag = 1;
    static constexpr int kRightArrowTag = 2;

    PlaneShow() = default;
    // Lets go of the previews.
    ~PlaneShow() override;

    bool init() override;
    void initScrollview();

    // Switches the swipe paging on; off again, with every preview's fire stopped.
    void addEventLis();
    void removeEventLis();
    // Only the page shown fires.
    void currentPageOpenFire();
    // Shows the page's preview and fades it in; the paging is back on once it is in.
    void updatePageEffect();
    // Back to the first plane, unless it is shown.
    void scrollToFirstPlane();
    // Fades the page out and hides every preview.
    void planeFade();
    // Brings in the page now set: fire, fade-in, sound, saved choice.
    void updatePage();

    // The arrows: the left one turns back, any other forward, wrapping around.
    void touchButtonUpInside(engine::RefCounted* sender, engine::ControlButton::EventType event);

    // Rebuilds the description panel for the plane shown: its pictures once it may fly, else
    // its gold price and the unlock button.
    void updatePlaneDes();
    // Opens the plane pack of the plane shown when the player does not own it.
    void judgeBuyPlane();
    // The page's plane picture, with a lock over it when the plane is not owned.
    engine::Node* getNeedNodeById(int page);
    static std::string getNameByIndex(int index);

    // The gold that unlocks the plane for flying.
    static int unlockPrice(int fid);
    // The number of type stars of a plane other than 100.
    static int typeStars(int fid);

    // The preview of the page shown.
    PlaneDisplayLayer* currentPreview() const;

    virtual engine::Node* getLastPlane() const { return lastPlane; }
    virtual void setLastPlane(engine::Node* node) { lastPlane = node; }
    virtual engine::Node* getNextPlane() const { return nextPlane; }
    virtual void setNextPlane(engine::Node* node) { nextPlane = node; }
    // Null: no screen gives the carousel a growth panel.
    virtual PlaneGrowUpNode* getGrowUpNode() const { return growUpNode; }
    virtual void setGrowUpNode(PlaneGrowUpNode* node) { growUpNode = node; }

    engine::ScrollView* scrollView = nullptr;
    std::vector<int> pageFids;
    // 1-based.
    int page = 1;
    int pageCount = 4;
    // In page order, each retained.
    std::vector<PlaneDisplayLayer*> pages;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool pagingEnabled = false;
    // The description panel under the plane.
    engine::Node* descNode = nullptr;
    engine::Node* lastPlane = nullptr;
    engine::Node* nextPlane = nullptr;
    PlaneGrowUpNode* growUpNode = nullptr;

  private:
    void addArrows();
    void addDescription();
    void addUnlockedDescription(int fid);
    void addPrice(int fid);
    void unlockForGold(int fid);
    // True when the touch hit the lock of a plane not owned, whose pack then opened.
    bool openPackOnLockTap(engine::Touch* touch);
    void openPlanePack(int fid, engine::Node* parent);
    void turn(int step);
    void saveChoice(bool always);
};
