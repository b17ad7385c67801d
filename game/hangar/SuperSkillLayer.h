#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

// The super-skill loadout page: the dialog frame around the slots and the skill table. Opening it
// fills every empty slot with an owned skill in no slot; the start page adds it as "superSkill".
class SuperSkillLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr const char* kPageName = "superSkill";
    static constexpr const char* kBodyName = "showLayer";
    static constexpr const char* kTableName = "table";

    // The whole page, autoreleased; null when it cannot be built.
    static SuperSkillLayer* createLayer();

    bool init() override;
    // The frame's close button.
    void closeAllLayer(engine::Node* node) override;
    // The frame's big button: the super-skill pack offer.
    void clickBigBtn() override;

  protected:
    // Runs the auto-equip, so that every opening saves both skill files.
    SuperSkillLayer();

  private:
    void addFrame();
    void addBody();
};
