#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "game/data/Items.h"
#include "game/rewards/ChargingLayer.h"

class PlaneLayer;

// The one pack order in progress: started by a pack-offer dialog or by the lottery, paid through
// the settlement in gold, polled every 0.2 s, then granted through the reward pop-up with the
// pack's own effect or, for want of gold, closed with the top-up offer on the dialog's parent.
class Charging : public engine::Node {
  public:
    // The battle on the one scene; null outside a battle.
    static PlaneLayer* runningBattle();

    // Created on the first call and never destroyed; put back on the one scene whenever it has
    // no parent.
    static Charging* getInstance();

    // An order without a dialog (the lottery's draws); `forgetDialog` lets go of the current
    // dialog.
    void initWithIdAndNum(int packId, int MRId, bool forgetDialog);
    void PayMoney();
    // Paid and waiting for the poll.
    bool isSettling();
    void updateCheckState(float dt);
    // The rewards in the reward pop-up, the pack's own effect, the dialog removed.
    void orderSuccess();
    // The top-up offer of pack 1 on the failed dialog's parent.
    void showBuyjinbi();
    // The endless entry dialog's item rows, after the endless items were granted.
    static void refreshEndlessEntry();
    void orderFaild();
    // A closed dialog is touched no more by its order.
    void forgetLayer(const ChargingLayer* dialog);
    // A fighter id of the fighter dictionary, the ids taken in ascending order and indexed by
    // rand() modulo their number; false, with `fighter` unchanged, when the dictionary is empty.
    static bool drawFighterId(int& fighter);
    // Adds one fighter the player lacks to the owned fighters, and saves.
    void saveEqById(int fid);

    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getMRId() const { return MRId; }
    virtual void setMRId(int value) { MRId = value; }

    int id = 0;
    int MRId = 0;
    // Held, so that a late grant never touches a freed dialog; cleared when the dialog closes.
    engine::RefPtr<ChargingLayer> curLayer;
    // The failed dialog's parent, held while its top-up offer is added to it.
    engine::RefPtr<engine::Node> curParent;
    // The ten-draw's prizes; empty for every other order.
    std::vector<int> ids;
    std::vector<int> types;
    std::vector<int> counts;
    engine::RefVector<Items> items;

    // The single draw's wheel stopped on its prize: the order is settled.
    void spinPaidOut();

  private:
    Charging() = default;
    ~Charging() override;

    // A gold-priced order pays when it is sent and gives at the poll that settles it: the saves
    // in between are held until then.
    void holdSaves();
    void releaseSaves();

    // The reward lists of the current pack: the lottery's prizes for the ten-draw, then the
    // pack's entries with their stand-in and random ids resolved.
    void collectRewards(std::vector<int>& rewardIds, std::vector<int>& rewardTypes,
                        std::vector<int>& rewardCounts);
    // Plane p's four pieces, p to p + 300.
    void addPlaneSet(int plane);
    // The third skill slot opened, and in a battle the resume countdown.
    void grantSkillSlot(bool onStartPage);
    void raiseNewPlayerLevel();

    bool holdingSaves = false;

    static Charging* _instance;
};
