#pragma once

#include <vector>

#include "ChargingLayer.h"
#include "Items.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

// The one pack order in progress: started by a pack-offer dialog or by the lottery, paid through
// the settlement in gold, polled every 0.2 s, then granted or, for want of gold, closed with the
// top-up offer on the dialog's parent.
class PlaneLayer;

class Charging : public engine::Node {
  public:
    // The battle on the one scene; null outside a battle.
    static PlaneLayer* runningBattle();

    // Created on the first call and never destroyed; put back on the one scene whenever it has
    // no parent.
    static Charging* getInstance();

    // An order without a dialog (the lottery's draws).
    void initWithIdAndNum(int packId, int MRId, bool forgetDialog);
    void PayMoney();
    void updateCheckState(float dt);
    // The pack's own effect (skill slot, skill uses, revive) and the dialog closed.
    void orderSuccess();
    // The top-up offer of pack 1 on the failed dialog's parent.
    void showBuyjinbi();
    // The endless entry dialog's item rows, after the endless items were granted.
    static void refreshEndlessEntry();
    void orderFaild();

    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getMRId() const { return MRId; }
    virtual void setMRId(int value) { MRId = value; }

    int id = 0;
    int MRId = 0;
    // Held, so that a grant after the dialog was closed never touches a freed dialog.
    engine::RefPtr<ChargingLayer> curLayer;
    engine::RefPtr<engine::Node> curParent;
    std::vector<int> ids;
    std::vector<int> types;
    std::vector<int> counts;
    engine::RefVector<Items> items;

  private:
    Charging() = default;

    static Charging* _instance;
};
