/*
 * Builds a rating panel for one plane and refills it on demand. initWithFid creates the plate, the
 * four empty rows, the name picture and the power label once, then leaves the drawing to
 * refreshById, which clears the rows, adds the stars and rates a temporary plane. The nodes
 * therefore have to exist before the first refresh. An id missing from the weapon dictionary hides
 * the panel, and a later refresh with a known id shows it again.
 */
#include "game/hangar/PlaneGrowUpNode.h"

#include <iterator>
#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/FrameSprite.h"
#include "game/battle/player/MyPlane.h"
#include "game/data/MyUtil.h"

namespace {

constexpr const char* kFullStar = "stars_eq.png";
constexpr const char* kHalfStar = "stars_eq1.png";
constexpr float kHandlingRowX = 50;
constexpr float kHandlingRowY = 27;
constexpr float kPowerBelowAttackRow = 95;

bool inDictionary(int fid) {
    return MyUtil::getWeapons()->count(fid) != 0;
}

// One full star; nothing without its frame.
engine::Size starSize() {
    const engine::SpriteFrame* star =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFullStar, "PlaneGrowUpNode");
    return star != nullptr ? star->getOriginalSize() : engine::Size();
}

std::string namePicture(int fid) {
    return "ps" + std::to_string(fid) + "_1.png";
}

}  // namespace

PlaneGrowUpNode* PlaneGrowUpNode::createWithFid(int fid, const std::string& background) {
    auto* panel = new PlaneGrowUpNode();
    if (!panel->initWithFid(fid, background)) {
        // The new object holds one reference, so this release destroys a panel that failed to
        // initialise.
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool PlaneGrowUpNode::initWithFid(int id, const std::string& background) {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Sprite* plate = FrameSprite::orEmpty(background);
    plate->setAnchorPoint(engine::Vec2(0, 0));
    addChild(plate);

    atkNode = engine::Node::create();
    liveNode = engine::Node::create();
    growNode = engine::Node::create();
    caoZuoNode = engine::Node::create();
    powerLabel = engine::Label::createWithSystemFont("1245", "Arial", 16);
    powerLabel->setColor(engine::Color3B(255, 255, 0));
    addChild(powerLabel);
    for (engine::Node* row : {atkNode, liveNode, growNode, caoZuoNode}) {
        addChild(row);
    }

    nameSp = engine::Sprite::create();
    nameSp->setAnchorPoint(engine::Vec2(0, 0));
    nameSp->setPosition(8, plate->getContentSize().height + 4);
    addChild(nameSp);
    fid = id;
    if (inDictionary(id)) {
        nameSp->setSpriteFrame(namePicture(id));
        refreshById(id);
    } else {
        setVisible(false);
    }

    setContentSize(starSize());
    // The rows stack upwards from the handling row, one star height apart. With stars 20 high they
    // stand at 27, 47, 67 and 87, and the power label at 87 + 20 - 95 = 12, below them. Without
    // the star frame the height is 0 and the rows coincide.
    const float starHeight = getContentSize().height;
    caoZuoNode->setPosition(kHandlingRowX, kHandlingRowY);
    growNode->setPosition(caoZuoNode->getPosition() + engine::Vec2(0, starHeight));
    liveNode->setPosition(growNode->getPosition() + engine::Vec2(0, starHeight));
    atkNode->setPosition(liveNode->getPosition() + engine::Vec2(0, starHeight));
    powerLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    powerLabel->setPosition(atkNode->getPositionX(),
                            atkNode->getPositionY() + starHeight - kPowerBelowAttackRow);
    return true;
}

void PlaneGrowUpNode::refreshById(int id) {
    // Stored before the lookup, so fid names the requested plane even when the panel is hidden
    // with its previous contents.
    fid = id;
    if (!inDictionary(id)) {
        setVisible(false);
        return;
    }
    nameSp->setSpriteFrame(namePicture(id));
    // The order is that of the values in a growth entry: values[0] fills atkNode and values[3]
    // fills caoZuoNode. Values after the fourth are ignored.
    engine::Node* const rows[] = {atkNode, liveNode, growNode, caoZuoNode};
    for (engine::Node* row : rows) {
        // addStarNumToNode only adds sprites, so stars of the previous plane would stay underneath
        // without this.
        row->removeAllChildren();
    }
    const auto& growth = *MyUtil::getPlaneGrowUp();
    const auto entry = growth.find(id);
    if (entry != growth.end()) {
        const std::vector<int>& values = entry->second;
        for (std::size_t index = 0; index < values.size() && index < std::size(rows); ++index) {
            addStarNumToNode(values[index], rows[index]);
        }
    }
    // Built only to be rated: it never joins the scene, and the pool frees it.
    MyPlane* plane = MyPlane::createEquipmentWithFids({id, id + 100, id + 200, id + 300},
                                                      engine::Vec2(0, 0), false, 1);
    // The cast drops the fraction of the attack; a plane that cannot be built is rated 0.
    powerLabel->setString(std::to_string(plane != nullptr ? static_cast<int>(plane->getAtk()) : 0));
    setVisible(true);
}

void PlaneGrowUpNode::addStarNumToNode(int halfStars, engine::Node* row) {
    // A negative count is damaged data: no stars, not a half star left of the row.
    if (row == nullptr || halfStars <= 0) {
        return;
    }
    for (int index = 0; index < halfStars / 2; ++index) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kFullStar);
        if (star == nullptr) {
            return;
        }
        const engine::Size size = star->getContentSize();
        star->setPosition(size.width / 2 + index * size.width, size.height / 2);
        row->addChild(star);
    }
    if (halfStars % 2 == 0) {
        return;
    }
    const engine::Size size = starSize();
    if (engine::Sprite* half = engine::Sprite::createWithSpriteFrameName(kHalfStar)) {
        // The half star is centred in the slot after the last full one. For 7 half stars of width
        // 20, the full stars sit at 10, 30 and 50 and the half star at 7 * 20 / 2 = 70.
        half->setPosition(halfStars * size.width / 2, size.height / 2);
        row->addChild(half);
    }
}
