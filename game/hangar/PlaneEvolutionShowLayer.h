#pragma once

#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class EvolutionCell;
class MyPlane;

// The evolution screen's body: the plane of the four pieces, its figures, one evolution row per
// piece, the row selection with the pointer line of the selected kind, and the pieces'
// information pop-up.
class PlaneEvolutionShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Piece kinds, fid / 100.
    static constexpr int kHostKind = 1;
    static constexpr int kArmourKind = 4;

    // Autoreleased; null when the layer cannot be built.
    static PlaneEvolutionShowLayer* create(std::vector<int> fids);

    using engine::Layer::init;
    virtual bool init(std::vector<int> ids);
    // Completes the evolution of the selected row and redraws the figures it changed.
    void updateShow() override;

    // Re-evaluates the plane's pieces, the part values and the level bonus.
    void updateData();
    // Has every row re-read its souls.
    void updateC();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // A piece's value: the attack (the armour: the hit points) of its record and of its level.
    static int partValue(int fid, int level);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    EvolutionCell* selectedCell = nullptr;
    std::vector<EvolutionCell*> cells;
    engine::Sprite* armourLine = nullptr;
    engine::Sprite* sideLine = nullptr;
    engine::Sprite* wingmanLine = nullptr;
    engine::Sprite* hostLine = nullptr;
    engine::Label* hostCaption = nullptr;
    engine::Label* wingmanCaption = nullptr;
    engine::Label* sideCaption = nullptr;
    engine::Label* armourCaption = nullptr;
    engine::Label* hostValue = nullptr;
    engine::Label* wingmanValue = nullptr;
    engine::Label* sideValue = nullptr;
    engine::Label* armourValue = nullptr;
    engine::Label* powerValue = nullptr;
    engine::Label* bonusValue = nullptr;
    MyPlane* plane = nullptr;
    int bonus = 0;
    std::vector<int> fids;
    // By kind: host attack, wingman attack, side-weapon attack, armour hit points.
    std::array<int, 4> partValues{};
    std::array<int, 4> previousValues{};

  protected:
    PlaneEvolutionShowLayer() = default;

  private:
    // The line, caption and value label of a kind; null for a kind out of 1 to 4.
    engine::Sprite* lineOf(int kind) const;
    engine::Label* captionOf(int kind) const;
    engine::Label* valueOf(int kind) const;

    void addPlane();
    void addFigures();
    void addRows();
    void showSelected(EvolutionCell* cell, bool selected);
};
