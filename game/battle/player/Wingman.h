#pragma once

#include "game/battle/player/FiringPlane.h"

// An escort plane of the player's plane: the left one (tag 301) or the right one (tag 302),
// whose fire and animations are mirrored. It fires on its own timer.
class Wingman : public FiringPlane {
  public:
    // Never null.
    static Wingman* createWithFid(int fid, int atkK);

    bool init() override;
    void OpenAtk() override;
    void refresh() override;

  protected:
    Wingman() = default;

  private:
    // The right escort plays the mirrored movements, except escort 203.
    bool playsMirrored() const;
    void playState(int state) override;
    const SkillBarrages& skillBarrages() const override;
    void showMuzzle(const BarrageInfo& barrage) override;
    void queueShots(const BarrageInfo& barrage, const QueuedShot& volley) override;
};
