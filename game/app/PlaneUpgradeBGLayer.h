#pragma once

#include <map>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Armature;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class PlaneEventDelegate;

// The window frame shared by the game's windows and dialogs: a dark shade that takes every touch
// (modal frames only), a body of stacked tiles, top and bottom pieces with glow effects, and the
// optional title, buttons, name line and close button named by the owner's map of role keys.
// Buttons report to `delegate`; the frame changes nothing by itself.
class PlaneUpgradeBGLayer : public engine::Layer {
  public:
    using RoleMap = std::map<std::string, std::string>;

    // A modal frame `height` tiles high; null when the layer cannot be initialised.
    static PlaneUpgradeBGLayer* create(float height, RoleMap map);
    static PlaneUpgradeBGLayer* create(float height, RoleMap map, bool modal);
    // The roles of a yes/no question's frame: its body, glows, cancel and confirm buttons.
    static RoleMap yesNoRoles();

    using engine::Layer::init;
    virtual bool init(float height, RoleMap map, bool modal);

    // Moves every piece the frame built; the shade and its touch-taker stay.
    void setOffset(const engine::Vec2& offset);

    // Not owned; read when a button is released.
    PlaneEventDelegate* delegate = nullptr;
    // The nodes below belong to the frame's tree; null where the map did not ask for them.
    engine::Menu* bigButtonMenu = nullptr;
    engine::Menu* leftButtonMenu = nullptr;
    engine::Menu* rightButtonMenu = nullptr;
    engine::Sprite* bodyNode = nullptr;
    engine::Sprite* topSprite = nullptr;
    engine::Armature* topEffect = nullptr;
    engine::Sprite* bottomSprite = nullptr;
    engine::Armature* bottomEffect = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* titleTextSprite = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Armature* bigButtonEffect = nullptr;
    engine::Armature* leftButtonEffect = nullptr;
    engine::Armature* rightButtonEffect = nullptr;

  protected:
    PlaneUpgradeBGLayer() = default;

  private:
    using ButtonPress = void (*)(PlaneEventDelegate& owner);

    void addModalShade();
    // Stacks the tiles and answers the body height.
    float addBody(float height, const std::string& tileFrame);
    engine::Armature* addEffect(const std::string& movement, const engine::Vec2& position);
    // A menu at `position` holding one button of the two pictures with a caption on each.
    engine::Menu* addButton(const RoleMap& map, const char* normalKey, const char* selectedKey,
                            const char* normalCaptionKey, const char* selectedCaptionKey,
                            const engine::Vec2& position, ButtonPress press);
    void addCloseButton(const RoleMap& map, float topY);
};
