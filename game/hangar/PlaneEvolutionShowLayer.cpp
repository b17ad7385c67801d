/*
 * Shows the plane, its six figures and one evolution row per kind of piece, and keeps them in
 * step. init builds in a fixed order: the plane, the data, the labels that show them, then the
 * rows for the plane's pieces. A touch picks selectedCell; updateShow then has that row raise its
 * star, recomputes partValues and rewrites the figures. A piece id carries its kind in the
 * hundreds, and the kind minus one indexes partValues and the lists of lines, captions and values.
 */
#include "game/hangar/PlaneEvolutionShowLayer.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/LayerTouches.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/Pulse.h"
#include "game/menu/EquippedSet.h"

namespace {

constexpr float kLineHeight = 20;
constexpr float kRowSpacing = 98;
constexpr float kWingmanInset = 15;
const engine::Color3B kCyan(0, 255, 255);

engine::Vec2 planePosition() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2 - 110, visible.height / 2 + 240);
}

engine::Label* figureLabel(const std::string& text, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 16);
    label->setAnchorPoint(anchor);
    return label;
}

std::string whole(float value) {
    return std::to_string(ClampedInt::fromFloat(value));
}

// Guards the lists indexed by the kind minus one, which have no entry for other ids.
bool isPieceKind(int kind) {
    return kind >= PlaneEvolutionShowLayer::kHostKind &&
           kind <= PlaneEvolutionShowLayer::kArmourKind;
}

}  // namespace

PlaneEvolutionShowLayer* PlaneEvolutionShowLayer::create(std::vector<int> ids) {
    auto* layer = new PlaneEvolutionShowLayer();
    if (!layer->init(std::move(ids))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneEvolutionShowLayer::init(std::vector<int> ids) {
    if (!engine::Layer::init()) {
        return false;
    }
    bonus = 0;
    touchListener = LayerTouches::listen(this, true);
    fids = std::move(ids);
    addPlane();
    updateData();
    addFigures();
    addRows();
    return true;
}

void PlaneEvolutionShowLayer::addPlane() {
    engine::Armature* effect = engine::Armature::create("gd_ui_eff_a");
    effect->getAnimation()->play("gdui1_1");
    effect->setPosition(planePosition());
    addChild(effect);
    // Null for ids the fighter dictionary lacks: the screen then shows no plane and no rows.
    plane = MyPlane::createEquipmentWithFids(fids, planePosition(), false, 1);
    if (plane == nullptr) {
        return;
    }
    addChild(plane);
    // Both wingmen move 15 towards the body, the left one to the right and the right one to the
    // left. This screen does not place them again, so once is enough.
    for (const auto& [wingman, inset] :
         {std::pair{plane->leftWingman, kWingmanInset}, {plane->rightWingman, -kWingmanInset}}) {
        engine::Node* shown = wingman->getShowSprite();
        shown->setPositionX(shown->getPositionX() + inset);
    }
}

void PlaneEvolutionShowLayer::addFigures() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct Caption {
        const char* key;
        engine::Color3B colour;
        engine::Label* PlaneEvolutionShowLayer::*field;
    };
    // Captions and values are paired by index, so a new entry must take the same place in both
    // lists. The first two captions have no field because they are not needed once placed.
    const Caption captions[] = {{"zzl", engine::Color3B::YELLOW, nullptr},
                                {"fsjc", engine::Color3B::YELLOW, nullptr},
                                {"zjgj", kCyan, &PlaneEvolutionShowLayer::hostCaption},
                                {"ljgj", kCyan, &PlaneEvolutionShowLayer::wingmanCaption},
                                {"fwqgj", kCyan, &PlaneEvolutionShowLayer::sideCaption},
                                {"zjsm", kCyan, &PlaneEvolutionShowLayer::armourCaption}};
    const bool flying = plane != nullptr;
    const struct {
        engine::Label* PlaneEvolutionShowLayer::*field;
        std::string text;
    } values[] = {
        {&PlaneEvolutionShowLayer::powerValue, flying ? whole(plane->getAtk()) : "0"},
        {&PlaneEvolutionShowLayer::bonusValue, std::to_string(bonus) + "%"},
        {&PlaneEvolutionShowLayer::hostValue, flying ? whole(plane->host->getAtk()) : "0"},
        {&PlaneEvolutionShowLayer::wingmanValue,
         flying ? whole(plane->leftWingman->getAtk()) : "0"},
        {&PlaneEvolutionShowLayer::sideValue, flying ? whole(plane->deputy->getAtk()) : "0"},
        {&PlaneEvolutionShowLayer::armourValue, flying ? whole(plane->armor->getblood()) : "0"}};

    engine::Vec2 position(visible.width / 2 + 120, visible.height / 2 + 300);
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        engine::Label* caption = figureLabel(MyUtil::getChineseByKey(captions[i].key),
                                             engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        caption->setColor(captions[i].colour);
        caption->setPosition(position);
        addChild(caption);
        if (captions[i].field != nullptr) {
            this->*captions[i].field = caption;
        }
        engine::Label* value = figureLabel(values[i].text, engine::Vec2::ANCHOR_MIDDLE_LEFT);
        value->setPosition(position + engine::Vec2(10, 0));
        addChild(value);
        this->*values[i].field = value;
        position.y -= kLineHeight;
    }

    // Has to come after the loop above, because it copies the caption pointers that the loop sets.
    const struct {
        engine::Sprite* PlaneEvolutionShowLayer::*field;
        const char* frame;
        const engine::Label* caption;
        float dy;
    } lines[] = {{&PlaneEvolutionShowLayer::hostLine, "line_atk1.png", hostCaption, 10},
                 {&PlaneEvolutionShowLayer::wingmanLine, "line_atk2.png", wingmanCaption, 0},
                 {&PlaneEvolutionShowLayer::sideLine, "line_atk3.png", sideCaption, 22},
                 {&PlaneEvolutionShowLayer::armourLine, "line_atk4.png", armourCaption, 24}};
    for (const auto& line : lines) {
        engine::Sprite* sprite = FrameSprite::orEmpty(line.frame);
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        // A caption is anchored at its right end, so its text starts at its x minus its width, and
        // the line ends 8 to the left of that. With x at 440 and a width of 60 the line ends at
        // 372.
        sprite->setPosition(line.caption->getPositionX() - line.caption->getContentSize().width - 8,
                            line.caption->getPositionY() + line.dy);
        sprite->setVisible(false);
        addChild(sprite);
        this->*line.field = sprite;
    }
}

void PlaneEvolutionShowLayer::addRows() {
    if (plane == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 position(visible.width / 2, visible.height / 2 + 122);
    // The left wingman's row stands for the pair. The order follows the kinds from host to armour.
    for (Equipment* piece : std::initializer_list<Equipment*>{plane->host, plane->leftWingman,
                                                              plane->deputy, plane->armor}) {
        EvolutionCell* cell = EvolutionCell::create(piece);
        if (cell == nullptr) {
            // The position moves down only once a row is made, so a failed one leaves no gap. With
            // all four made they stand at 122, 24, -74 and -172 from the middle of the screen.
            continue;
        }
        cell->setPosition(position);
        position.y -= kRowSpacing;
        addChild(cell);
        cells.push_back(cell);
    }
}

// Armour counts by its hp and other pieces by their atk: 402 / 100 is 4, so hp is taken, while 203
// takes atk. An id the dictionary lacks is worth 0. The sum is made in long long, so base and
// growth cannot overflow an int before the result is narrowed.
int PlaneEvolutionShowLayer::partValue(int fid, int level) {
    const FighterModel* model = MyUtil::getWPById(fid);
    if (model == nullptr) {
        return 0;
    }
    const long long base = fid / 100 == kArmourKind ? model->hp : model->atk;
    const long long sum = base + MyUtil::getPlaneUpDataByIdAndLevel(fid, level);
    return ClampedInt::fromFloat(static_cast<float>(sum));
}

void PlaneEvolutionShowLayer::updateData() {
    if (plane != nullptr) {
        plane->host->updateAtk();
        plane->leftWingman->updateAtk();
        plane->deputy->updateAtk();
        plane->armor->updateHp();
    }
    bonus = 0;
    for (int fid : fids) {
        // A piece the save lacks counts as a fresh one.
        const OwnedFighter* owned = MyUtil::getEquipmentById(fid);
        const int level = owned != nullptr ? owned->curLv : 1;
        // Each level above the first adds one: levels 5, 3, 1 and 2 give 4 + 2 + 0 + 1 = 7, shown
        // as 7%. The count restarts from 0 on every call, so repeated calls do not pile up.
        bonus = ClampedInt::toInt(static_cast<long long>(bonus) + level - 1);
        const int kind = fid / 100;
        if (isPieceKind(kind)) {
            partValues[kind - 1] = partValue(fid, level);
        }
    }
}

// Completes the rise of the selected row; with none selected nothing happens. The bonus label is
// not rewritten, because the bonus is made of levels and an evolution raises the star.
void PlaneEvolutionShowLayer::updateShow() {
    if (selectedCell == nullptr) {
        return;
    }
    // Has to be kept before updateData overwrites partValues, since the difference tells which
    // figure to redraw.
    previousValues = partValues;
    selectedCell->updateCell();
    updateData();
    for (int kind = kHostKind; kind <= kArmourKind; ++kind) {
        if (partValues[kind - 1] == previousValues[kind - 1]) {
            continue;
        }
        engine::Label* value = valueOf(kind);
        value->setString(std::to_string(partValues[kind - 1]));
        value->runAction(Pulse::swell());
        // Only the selected piece has evolved, so the first changed figure is the one to show and
        // the search ends.
        break;
    }
    // The eruption piece counts ten times its bonus, as in the stage map's rating.
    const long long power = static_cast<long long>(partValues[0]) + partValues[1] + partValues[2] +
                            partValues[3] / 2 + EquippedSet::eruptionPower();
    // Armour counts half, in whole numbers: 100, 50 and 30 with an armour of 401 give 100 + 50 +
    // 30 + 200 = 380 before the eruption piece is added.
    powerValue->setString(std::to_string(power));
    powerValue->runAction(Pulse::swell());
}

void PlaneEvolutionShowLayer::updateC() {
    for (EvolutionCell* cell : cells) {
        cell->lotteryUP();
    }
}

engine::Sprite* PlaneEvolutionShowLayer::lineOf(int kind) const {
    engine::Sprite* const lines[] = {hostLine, wingmanLine, sideLine, armourLine};
    return isPieceKind(kind) ? lines[kind - 1] : nullptr;
}

engine::Label* PlaneEvolutionShowLayer::captionOf(int kind) const {
    engine::Label* const labels[] = {hostCaption, wingmanCaption, sideCaption, armourCaption};
    return isPieceKind(kind) ? labels[kind - 1] : nullptr;
}

engine::Label* PlaneEvolutionShowLayer::valueOf(int kind) const {
    engine::Label* const labels[] = {hostValue, wingmanValue, sideValue, armourValue};
    return isPieceKind(kind) ? labels[kind - 1] : nullptr;
}

// Works both ways, so the same code undoes the former selection. The button and its effect show
// only on a selected row below the top star; otherwise the status mark takes their place, even on
// a selected row that is fully evolved.
void PlaneEvolutionShowLayer::showSelected(EvolutionCell* cell, bool selected) {
    cell->background->setSpriteFrame(std::string(selected ? "mui101_2.png" : "mui101_1.png"));
    cell->background->setScale(selected ? 1.05f : 1);
    const bool evolvable = selected && cell->star < cell->maxStar;
    cell->statusSprite->setVisible(!evolvable);
    cell->evolveMenu->setVisible(evolvable);
    cell->selectionEffect->setVisible(evolvable);
    const int kind = cell->fid / 100;
    // A row of another kind has no line or figure, and the lookups below would give null for it.
    if (!isPieceKind(kind)) {
        return;
    }
    lineOf(kind)->setVisible(selected);
    valueOf(kind)->setColor(selected ? engine::Color3B::GREEN : engine::Color3B::WHITE);
    if (selected) {
        captionOf(kind)->runAction(Pulse::swell());
        valueOf(kind)->runAction(Pulse::swell());
    }
}

// The icons of all rows are tried before the plates, because a touch on an icon may hit its row's
// plate as well and would then only select the row. The touch is taken when it lands on an icon or
// changes the selection.
bool PlaneEvolutionShowLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    for (EvolutionCell* cell : cells) {
        if (cell->icon == nullptr || cell->icon->frameSprite == nullptr ||
            !LayerTouches::hits(cell->icon->frameSprite, touch)) {
            continue;
        }
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        if (ElementInfo* info = ElementInfo::create(cell->fid, 1)) {
            addChild(info);
        }
        return true;
    }
    for (EvolutionCell* cell : cells) {
        if (!LayerTouches::hits(cell->background, touch)) {
            continue;
        }
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        // Touching the selected row again changes nothing, and false leaves the touch to other
        // listeners.
        if (cell == selectedCell) {
            return false;
        }
        if (selectedCell != nullptr) {
            showSelected(selectedCell, false);
        }
        selectedCell = cell;
        showSelected(cell, true);
        return true;
    }
    return false;
}

void PlaneEvolutionShowLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void PlaneEvolutionShowLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
