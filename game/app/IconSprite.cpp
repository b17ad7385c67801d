/*
 * Builds an icon out of child sprites chosen by a map of names, and lets its parts be swapped
 * later. init() makes the frame and the clipped picture first, because the stars, number and badge
 * are placed from the picture's size. The file and frame names are kept in fields so that the
 * update methods can rebuild one part without the map. Apart from that, two static methods change
 * the shader program of a whole node tree.
 */
#include "game/app/IconSprite.h"

#include <stdexcept>

#include "engine/resources/GLProgram.h"
#include "engine/resources/GLProgramCache.h"
#include "engine/scene/ClippingNode.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/Tools.h"

namespace {

// These orders, not the order of adding, decide what covers what: init() adds the frame before the
// picture, yet the frame is drawn over it.
constexpr int kPictureZOrder = 0;
constexpr int kFrameZOrder = 1;
constexpr int kExtrasZOrder = 2;
constexpr float kStarsAboveBottom = 4.0f;
constexpr float kBadgeLeftOfRight = 58.0f;
constexpr float kBadgeBelowTop = 13.0f;

// A missing picture or frame is recorded by the engine; an empty sprite keeps the layout whole.
engine::Sprite* orEmpty(engine::Sprite* sprite) {
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

// A missing key reads as empty text, just like a key with an empty value. Where the difference
// matters, init() asks count() instead.
std::string valueOf(const IconSprite::RoleMap& map, const char* key) {
    auto found = map.find(key);
    return found != map.end() ? found->second : std::string();
}

// The leading decimal integer of the text; 0 without one.
int leadingInt(const std::string& text) {
    // stoi() stops at the first character that is no digit, so "12x" gives 12. It throws for text
    // without a number and for one too large for an int, and both end up as 0.
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Visits the children before the node itself, down to the leaves.
template <typename Apply>
void forTree(engine::Node* node, const Apply& apply) {
    // A copy, so that nothing the walk touches can change the list under it.
    const engine::Node::Children children = node->getChildren();
    for (engine::Node* child : children) {
        forTree(child, apply);
    }
    apply(node);
}

engine::GLProgram* makeGrayProgram() {
    engine::GLProgram* program = engine::GLProgram::createWithFilenames("gray.vsh", "gray.fsh");
    if (program == nullptr) {
        return nullptr;
    }
    // Attribute locations take effect only when the program is linked, so the three bindings must
    // come before link(). The uniforms can be looked up only in a linked program, so
    // updateUniforms() comes after it.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION,
                                engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR,
                                engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
    return program;
}

}  // namespace

IconSprite* IconSprite::create(RoleMap map) {
    auto* icon = new IconSprite();
    if (!icon->init(std::move(map))) {
        // The new object still holds its first reference here, and releasing it frees the icon.
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool IconSprite::init(RoleMap map) {
    if (!engine::Sprite::init()) {
        return false;
    }
    coverFile = valueOf(map, "cover");
    iconFrameName = valueOf(map, "iconFrame");
    const std::string icon = valueOf(map, "icon");
    engine::Sprite* picture = nullptr;
    // An empty name loads nothing and leaves `picture` null, and an empty sprite then takes its
    // place.
    if (!icon.empty()) {
        iconFile = icon;
        picture = engine::Sprite::create(iconFile);
    }
    frameSprite = FrameSprite::orEmpty(iconFrameName);
    addChild(frameSprite, kFrameZOrder);
    addClippedPicture(orEmpty(picture));

    const engine::Size size = pictureSize();
    // The key's presence creates the row, whatever its value. Without it starNode stays null and
    // updateStarNum() does nothing.
    if (map.count("star") != 0) {
        starFrameName = valueOf(map, "star");
        starNode = engine::Sprite::create();
        // The row's centre lies 4 above the picture's bottom edge: for a picture 100 high, 46
        // below its middle.
        starNode->setPosition(iconSprite->getPosition() +
                              engine::Vec2(0, -size.height / 2 + kStarsAboveBottom));
        addChild(starNode, kExtrasZOrder);
        // Without "starNum" the text is empty and the count 0, so the row starts empty and can be
        // filled later.
        updateStarNum(leadingInt(valueOf(map, "starNum")));
    }
    if (map.count("num") != 0) {
        // Kept so that later numbers are drawn in the same format.
        numFormatName = valueOf(map, "numFormatName");
        placeNumber(Tools::getNumStrWithPlist(valueOf(map, "num"), numFormatName));
    }
    if (map.count("leftTop") != 0) {
        addLeftTop(valueOf(map, "leftTop"));
    }
    return true;
}

void IconSprite::updateStarNum(int n) {
    if (starNode == nullptr) {
        return;
    }
    starNode->removeAllChildren();
    for (int k = 0; k < n; ++k) {
        engine::Sprite* star = FrameSprite::orEmpty(starFrameName);
        star->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Each star is anchored at its left edge, so half the count is taken off to centre the
        // row. Three stars 20 wide start at -30, -10 and 10 and cover -30 to 30.
        star->setPosition((k - n / 2.0f) * star->getContentSize().width, 0);
        starNode->addChild(star);
    }
}

void IconSprite::updateNum(std::string text) {
    if (numNode == nullptr) {
        return;
    }
    placeNumber(Tools::getNumStrWithPlist(text, numFormatName));
}

void IconSprite::updateNum(int n) {
    if (numNode == nullptr) {
        return;
    }
    placeNumber(Tools::getNumWithPlist(n, numFormatName));
}

void IconSprite::updateImg(std::string file) {
    if (clipNode != nullptr) {
        // The old picture is a child of the clipping node and goes with it. iconSprite is out of
        // date from here until addClippedPicture() sets it again.
        clipNode->removeFromParentAndCleanup(true);
    }
    iconFile = file;
    addClippedPicture(orEmpty(engine::Sprite::create(iconFile)));
}

void IconSprite::updateLeftTop(std::string name) {
    if (leftTopSprite == nullptr) {
        if (name != "0") {
            addLeftTop(name);
        }
        return;
    }
    if (name == "0") {
        // The badge sprite is emptied but kept, so a later name can give it a frame at the same
        // place.
        leftTopSprite->setTextureRect(engine::Rect::ZERO);
    } else {
        leftTopSprite->setSpriteFrame(name);
    }
}

void IconSprite::updateIconFrame(std::string name) {
    iconFrameName = name;
    frameSprite->setSpriteFrame(iconFrameName);
}

void IconSprite::graySprite(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    // One program for the whole tree; without its sources the tree keeps the shader it has.
    engine::GLProgram* program = makeGrayProgram();
    if (program == nullptr) {
        return;
    }
    forTree(node, [program](engine::Node* each) { each->setGLProgram(program); });
}

// Earlier programs are not remembered: a node that used some other shader before it was greyed
// gets the standard one too.
void IconSprite::RecoveryColor(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    engine::GLProgram* standard = engine::GLProgramCache::getInstance()->getGLProgram(
        engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    forTree(node, [standard](engine::Node* each) { each->setGLProgram(standard); });
}

engine::Size IconSprite::pictureSize() const {
    return iconSprite != nullptr ? iconSprite->getContentSize() : engine::Size::ZERO;
}

// Sets both iconSprite and clipNode, so init() and updateImg() share it. When the cover cannot be
// loaded, the clipping node is made without a stencil.
void IconSprite::addClippedPicture(engine::Sprite* picture) {
    iconSprite = picture;
    engine::Sprite* stencil = engine::Sprite::create(coverFile);
    clipNode =
        stencil != nullptr ? engine::ClippingNode::create(stencil) : engine::ClippingNode::create();
    // The picture shows only where the cover is fully transparent.
    clipNode->setAlphaThreshold(0.0f);
    clipNode->setInverted(true);
    clipNode->addChild(iconSprite);
    addChild(clipNode, kPictureZOrder);
}

void IconSprite::placeNumber(engine::Sprite* number) {
    // The old number leaves the tree before its pointer is overwritten. A number that could not be
    // made becomes an empty sprite, so numNode stays set and later updates still work.
    if (numNode != nullptr) {
        numNode->removeFromParentAndCleanup(true);
    }
    numNode = orEmpty(number);
    const engine::Size size = pictureSize();
    // Right-aligned on the picture's right edge, bottom on its bottom edge.
    numNode->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    // On a picture 100 by 80, a number 30 by 20 is placed at (50, -30), so it spans 20 to 50
    // across and -40 to -20 upwards.
    numNode->setPosition(size.width / 2, numNode->getContentSize().height / 2 - size.height / 2);
    addChild(numNode, kExtrasZOrder);
}

void IconSprite::addLeftTop(const std::string& name) {
    const engine::Size size = pictureSize();
    leftTopSprite = FrameSprite::orEmpty(name);
    // Measured from the right and top edges: on a picture 100 by 100 the badge's position is (-8,
    // 37).
    leftTopSprite->setPosition(size.width / 2 - kBadgeLeftOfRight,
                               size.height / 2 - kBadgeBelowTop);
    addChild(leftTopSprite, kExtrasZOrder);
}
