#pragma once

#include "game/battle/scene/PlaneLayer.h"

// The try-out battle of a single fighter at level 10 with four stars on every piece, on the
// fighter's demonstration script: it cannot be hit, has only its own super skill (10 s more
// cooldown per use) and leaves for the start page through its exit button, without a result.
class PlaneLayerDisplay : public PlaneLayer {
  public:
    static constexpr float kStagePower = 3000;
    static constexpr int kCooldownStep = 10;
    static constexpr int kPieceLevel = 10;
    static constexpr int kPieceStars = 4;

    // Null when the layer cannot be initialised (also without a script to play).
    static PlaneLayerDisplay* createPlaneLayerDisplay(int fid);

    // Leaves for the start page half a second after emptying the pools.
    void gameResultBack(bool won, bool firstPass) override;
    void addMyPlane() override;
    // Only the player's shots are tested: nothing hits the fighter.
    void collisionDetection(float dt) override;
    // The slots are built as in battle, but hidden.
    void showSkillIcon() override;
    // The exit: leaves at once, without a dialog.
    void gameOverResultDialog() override;
    void gameSuccess() override;
    // Only the super-skill button acts.
    void menuCloseCallback(engine::RefCounted* sender) override;
    virtual bool initWithFid(int fid);

    // Removes the slash armature of fighter 102's super skill.
    void closeArm(float dt);

  protected:
    PlaneLayerDisplay() = default;

  private:
    void addExitButton();
    void startSuperSkill();
};
