/*
 * Builds icon widgets from role maps, or plates from a plain id, and reads back the resulting node
 * trees: positions, z orders, displayed frames and shader programs. Helpers at the top make the
 * maps and walk the children, so a test can compare a whole row of stars or digits as one value.
 * Coordinates are relative to the picture's centre for IconSprite, so an 80 x 80 picture has its
 * edges at -40 and 40. The update tests call the update methods on a widget that already exists
 * and check that old parts are replaced rather than piled up. They use null pointers on the widget
 * as the sign that an optional part was never made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/resources/GLProgram.h"
#include "engine/scene/ClippingNode.h"
#include "game/app/IconSprite.h"
#include "game/app/IconSprite2.h"

namespace {

using RoleMap = IconSprite::RoleMap;

// An 80 x 80 picture under the plain 90 x 90 frame.
RoleMap itemIcon() {
    // This map has no star, number or badge keys, so an icon built from it leaves starNode,
    // numNode and leftTopSprite null.
    return {{"icon", "images/item/100.jpg"},
            {"cover", "images/item/cutting_box1.png"},
            {"iconFrame", "mui1_box1.png"}};
}

// The map is taken by value, so the caller's copy stays as it was and the helpers can be nested.
// The count goes in as text because reading a number out of it is part of what is tested.
RoleMap withStars(RoleMap map, const std::string& count) {
    map["star"] = "stars_eq.png";
    map["starNum"] = count;
    return map;
}

// The %s pattern suits text such as "x12", where a character need not be a digit. A test that
// passes an int instead switches the pattern to %d first.
RoleMap withNumber(RoleMap map, const std::string& text) {
    map["num"] = text;
    map["numFormatName"] = "num5_%s.png";
    return map;
}

// The anchor check matters to the result: with the anchor at the middle of the left side, a star's
// x is its left edge, so the returned values can be compared directly. The icon must have a star
// row, because starNode is dereferenced without a check.
std::vector<float> starLefts(const IconSprite* icon) {
    std::vector<float> lefts;
    for (const engine::Node* star : icon->starNode->getChildren()) {
        EXPECT_EQ(star->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
        EXPECT_EQ(star->getPositionY(), 0);
        lefts.push_back(star->getPositionX());
    }
    return lefts;
}

std::vector<engine::ClippingNode*> clippingChildren(engine::Node* node) {
    std::vector<engine::ClippingNode*> found;
    for (engine::Node* child : node->getChildren()) {
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(child)) {
            found.push_back(clip);
        }
    }
    return found;
}

// A null node or one that is not a sprite fails the cast and gives false, so callers may pass a
// child of any type.
bool shows(const engine::Node* node, const std::string& frameName) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Parents are added before their children, and the starting node is part of the result.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren()) {
        collect(child, out);
    }
}

std::vector<engine::Node*> treeOf(engine::Node* node) {
    std::vector<engine::Node*> nodes;
    collect(node, nodes);
    return nodes;
}

// A node that has no program of its own is reported as "default", which keeps it distinct from one
// given the standard program by name.
std::string programName(const engine::Node* node) {
    return node->getGLProgram() != nullptr ? node->getGLProgram()->getName() : "default";
}

using IconSpriteTest = ScreensFixture;

TEST_F(IconSpriteTest, PictureIsClippedByTheInvertedCoverUnderTheFrame) {
    IconSprite* icon = IconSprite::create(itemIcon());
    ASSERT_NE(icon, nullptr);
    // The icon node has no texture of its own; the picture and the frame are drawn by its
    // descendants.
    EXPECT_EQ(icon->getTexture(), nullptr);
    EXPECT_TRUE(shows(icon->frameSprite, "mui1_box1.png"));
    EXPECT_EQ(icon->frameSprite->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(icon->frameSprite->getLocalZOrder(), 1);
    EXPECT_EQ(icon->clipNode->getLocalZOrder(), 0);
    EXPECT_EQ(icon->clipNode->getParent(), icon);
    EXPECT_TRUE(icon->clipNode->isInverted());
    EXPECT_FLOAT_EQ(icon->clipNode->getAlphaThreshold(), 0.0f);
    ASSERT_NE(icon->clipNode->getStencil(), nullptr);
    EXPECT_EQ(icon->clipNode->getStencil()->getContentSize(), engine::Size(80, 80));
    EXPECT_EQ(icon->iconSprite->getParent(), icon->clipNode);
    EXPECT_EQ(icon->iconSprite->getContentSize(), engine::Size(80, 80));
    EXPECT_EQ(icon->iconFile, "images/item/100.jpg");
    for (const auto* extra : {icon->starNode, icon->numNode, icon->leftTopSprite}) {
        EXPECT_EQ(extra, nullptr);
    }
}

TEST_F(IconSpriteTest, StarCountIsTheLeadingIntegerOfItsText) {
    // Stars are 20 points apart and the row is centred on x = 0. Three stars span 60 and start at
    // -30; "2 stars" reads as 2, spans 40 and starts at -20. Text without a leading number, and
    // empty text, count as zero.
    const std::vector<std::pair<std::string, std::vector<float>>> cases{
        {"3", {-30, -10, 10}}, {"2 stars", {-20, 0}},
        {"1", {-10}},          {"0", {}},
        {"many", {}},          {"", {}},
    };
    for (const auto& [text, lefts] : cases) {
        SCOPED_TRACE(text);
        IconSprite* icon = IconSprite::create(withStars(itemIcon(), text));
        // The row node exists even for a count of zero: having the star key is enough to create
        // it.
        ASSERT_NE(icon->starNode, nullptr);
        // Centred on the picture, 4 points above its bottom edge.
        EXPECT_EQ(icon->starNode->getPosition(), engine::Vec2(0, -36));
        EXPECT_EQ(icon->starNode->getLocalZOrder(), 2);
        EXPECT_EQ(starLefts(icon), lefts);
    }
}

TEST_F(IconSpriteTest, UpdateStarNumReplacesTheWholeRow) {
    // Starting from "0" gives an empty row node, so the first update has to fill a row that had no
    // stars.
    IconSprite* icon = IconSprite::create(withStars(itemIcon(), "0"));
    icon->updateStarNum(3);
    EXPECT_EQ(starLefts(icon), (std::vector<float>{-30, -10, 10}));
    // Five stars span 100 points, so the row now starts at -50. Stars left over from the count of
    // three would show up as extra values.
    icon->updateStarNum(5);
    EXPECT_EQ(starLefts(icon), (std::vector<float>{-50, -30, -10, 10, 30}));
    // A negative count empties the row, just as zero does.
    icon->updateStarNum(-2);
    EXPECT_TRUE(starLefts(icon).empty());

    // Updating an icon built without the star key does not create a row.
    IconSprite* plain = IconSprite::create(itemIcon());
    plain->updateStarNum(3);
    EXPECT_EQ(plain->starNode, nullptr);
}

TEST_F(IconSpriteTest, CountIsRightAlignedOnThePictureBottomCorner) {
    IconSprite* icon = IconSprite::create(withNumber(itemIcon(), "x12"));
    ASSERT_NE(icon->numNode, nullptr);
    // Three characters of 10 points each give the width of 30. With the anchor at the middle of
    // the right side, y = 7 - 40 puts the 14-point-high text exactly on the bottom edge at -40.
    EXPECT_EQ(icon->numNode->getContentSize(), engine::Size(30, 14));
    EXPECT_EQ(icon->numNode->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(icon->numNode->getPosition(), engine::Vec2(40, 7 - 40));
    EXPECT_EQ(icon->numNode->getLocalZOrder(), 2);
    EXPECT_EQ(icon->numNode->getBoundingBox().getMaxX(), 40);
    EXPECT_EQ(icon->numNode->getBoundingBox().getMinY(), -40);

    // Shorter text shrinks the node to 20 points, yet its right edge must stay at 40.
    icon->updateNum(std::string("x5"));
    EXPECT_EQ(icon->numNode->getContentSize(), engine::Size(20, 14));
    EXPECT_EQ(icon->numNode->getBoundingBox().getMaxX(), 40);
    // The old number node must be gone after the update. This icon has no stars or badge, which
    // also use z order 2, so any other child at that order would be a leftover number.
    int numbers = 0;
    for (engine::Node* child : icon->getChildren()) {
        numbers += child == icon->numNode ? 1 : 0;
        EXPECT_FALSE(child->getLocalZOrder() == 2 && child != icon->numNode);
    }
    EXPECT_EQ(numbers, 1);

    // The int overload needs a pattern that takes an integer. 305 gives three children, and the
    // middle one shows that an inner zero is drawn.
    icon->numFormatName = "num5_%d.png";
    icon->updateNum(305);
    EXPECT_EQ(icon->numNode->getChildrenCount(), 3u);
    EXPECT_TRUE(shows(icon->numNode->getChildren().at(1), "num5_0.png"));
}

TEST_F(IconSpriteTest, EmptyPictureGainsOneLaterWithoutMovingTheExtras) {
    RoleMap map = withNumber(withStars(itemIcon(), "2"), "7");
    // An empty picture name gives a picture of zero size, so offsets are measured from (0, 0)
    // instead of from edges at 40. The stars land at 0 + 4 and the badge at (-58, -13).
    map["icon"] = "";
    map["leftTop"] = "lbicon_1.png";
    IconSprite* icon = IconSprite::create(map);
    EXPECT_EQ(icon->iconSprite->getContentSize(), engine::Size::ZERO);
    EXPECT_EQ(icon->starNode->getPosition(), engine::Vec2(0, 4));
    EXPECT_EQ(icon->leftTopSprite->getPosition(), engine::Vec2(-58, -13));
    // Remembered rather than worked out, since what matters is that the update leaves it
    // unchanged.
    const engine::Vec2 numberAt = icon->numNode->getPosition();

    icon->updateImg("images/item/100.jpg");
    EXPECT_EQ(icon->iconFile, "images/item/100.jpg");
    EXPECT_EQ(icon->iconSprite->getContentSize(), engine::Size(80, 80));
    // Exactly one clipping child may remain. A second one would mean the old empty picture was
    // left beside the new one.
    const std::vector<engine::ClippingNode*> clips = clippingChildren(icon);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], icon->clipNode);
    EXPECT_EQ(icon->clipNode->getLocalZOrder(), 0);
    EXPECT_TRUE(icon->clipNode->isInverted());
    EXPECT_FLOAT_EQ(icon->clipNode->getAlphaThreshold(), 0.0f);
    EXPECT_EQ(icon->clipNode->getStencil()->getContentSize(), engine::Size(80, 80));
    // The extras keep the places computed for the empty picture. Had the picture been there from
    // the start, the stars would be at -36 instead of 4.
    EXPECT_EQ(icon->starNode->getPosition(), engine::Vec2(0, 4));
    EXPECT_EQ(icon->leftTopSprite->getPosition(), engine::Vec2(-58, -13));
    EXPECT_EQ(icon->numNode->getPosition(), numberAt);
}

TEST_F(IconSpriteTest, LeftTopBadgeIsBlankedSwitchedOrMade) {
    RoleMap badged = itemIcon();
    badged["leftTop"] = "lbicon_1.png";
    IconSprite* icon = IconSprite::create(badged);
    EXPECT_EQ(icon->leftTopSprite->getPosition(), engine::Vec2(40 - 58, 40 - 13));
    // The text "0" blanks an existing badge: the sprite stays, with zero size and an empty texture
    // rectangle, so a later frame name can fill it again.
    icon->updateLeftTop("0");
    EXPECT_EQ(icon->leftTopSprite->getContentSize(), engine::Size::ZERO);
    EXPECT_TRUE(icon->leftTopSprite->getTextureRect().equals(engine::Rect::ZERO));
    icon->updateLeftTop("stars_eq.png");
    EXPECT_TRUE(shows(icon->leftTopSprite, "stars_eq.png"));

    IconSprite* plain = IconSprite::create(itemIcon());
    // Without a badge, "0" must create nothing. Comparing the child count also catches a node that
    // was added but not stored in leftTopSprite.
    const std::size_t children = plain->getChildrenCount();
    plain->updateLeftTop("0");
    EXPECT_EQ(plain->leftTopSprite, nullptr);
    EXPECT_EQ(plain->getChildrenCount(), children);
    plain->updateLeftTop("lbicon_1.png");
    ASSERT_NE(plain->leftTopSprite, nullptr);
    EXPECT_EQ(plain->leftTopSprite->getLocalZOrder(), 2);
    // Same place as a badge made at creation: 40 - 58 = -18 and 40 - 13 = 27.
    EXPECT_EQ(plain->leftTopSprite->getPosition(), engine::Vec2(-18, 27));
    EXPECT_TRUE(shows(plain->leftTopSprite, "lbicon_1.png"));

    plain->updateIconFrame("mui1_box2.png");
    EXPECT_EQ(plain->iconFrameName, "mui1_box2.png");
    EXPECT_TRUE(shows(plain->frameSprite, "mui1_box2.png"));
}

TEST_F(IconSpriteTest, GreyOutAndRestoreReachTheDescendantsOfTheMoment) {
    IconSprite* icon = IconSprite::create(withNumber(withStars(itemIcon(), "3"), "x9"));
    // Taken before greying, so the loop below checks exactly the nodes that existed at that time,
    // the icon itself included.
    const std::vector<engine::Node*> existing = treeOf(icon);
    // Icon, frame, clip, picture, star row and three stars already make eight, so the bound
    // expects the number to be reached as well.
    ASSERT_GT(existing.size(), 8u);

    // The shader pair ships with the content.
    engine::FileUtils::getInstance()->addSearchPath(PLAIN_CONTENT_DIR);
    IconSprite::graySprite(icon);
    for (engine::Node* node : existing) {
        EXPECT_EQ(programName(node), "gray.vsh+gray.fsh");
        // Position, colour and texture coordinates must sit in slots 0, 1 and 2 of the linked
        // program.
        EXPECT_EQ(node->getGLProgram()->getAttribLocation("a_position"), 0);
        EXPECT_EQ(node->getGLProgram()->getAttribLocation("a_color"), 1);
        EXPECT_EQ(node->getGLProgram()->getAttribLocation("a_texCoord"), 2);
        EXPECT_TRUE(node->getGLProgram()->isLinked());
    }
    // Greying is applied once to the nodes present and is not inherited: a star built afterwards
    // has no program of its own.
    icon->updateStarNum(1);
    EXPECT_EQ(programName(icon->starNode->getChildren().at(0)), "default");

    IconSprite::RecoveryColor(icon);
    // The tree is walked again here because the star row has changed. The new star, which was
    // never grey, is given the standard program too.
    for (engine::Node* node : treeOf(icon)) {
        EXPECT_EQ(programName(node), engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }
}

using IconPlateTest = ScreensFixture;

// Returns the digits on the badge in child order as frame name and position. Digits carry tag 2,
// while the badge background carries tag 1 and is skipped. A digit is identified by trying the ten
// frame names in turn.
std::vector<std::pair<std::string, engine::Vec2>> digitsOf(const IconSprite2* plate) {
    std::vector<std::pair<std::string, engine::Vec2>> digits;
    for (engine::Node* child : plate->levelBadge->getChildren()) {
        if (child->getTag() != 2) {
            continue;
        }
        EXPECT_EQ(child->getLocalZOrder(), 2);
        for (int digit = 0; digit < 10; ++digit) {
            const std::string name = "fjjv_" + std::to_string(digit) + ".png";
            if (shows(child, name)) {
                digits.emplace_back(name, child->getPosition());
            }
        }
    }
    return digits;
}

TEST_F(IconPlateTest, PlateCarriesTheKindOverlayAndTheBadgeInItsTopRightCorner) {
    IconSprite2* plate = IconSprite2::create(201);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->id, 201);
    EXPECT_TRUE(shows(plate->plateSprite, "fjqhdiban.png"));
    EXPECT_EQ(plate->plateSprite->getParent(), plate->contentNode);
    EXPECT_EQ(plate->contentNode->getParent(), plate);
    EXPECT_EQ(plate->contentNode->getContentSize(), engine::Size(100, 120));

    engine::Node* overlay = nullptr;
    // The overlay is found by the frame it shows, among the children of the plate.
    for (engine::Node* child : plate->plateSprite->getChildren()) {
        if (shows(child, "fjqhdiban_22.png")) {
            overlay = child;
        }
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(4, 7));
    EXPECT_EQ(overlay->getLocalZOrder(), 1);

    EXPECT_EQ(plate->levelBadge->getParent(), plate->plateSprite);
    EXPECT_EQ(plate->levelBadge->getLocalZOrder(), 2);
    EXPECT_EQ(plate->levelBadge->getContentSize(), engine::Size(80, 24));
    // The right and top edges match the 100 x 120 content size, which puts the badge in the
    // corner.
    EXPECT_EQ(plate->levelBadge->getBoundingBox().getMaxX(), 100);
    EXPECT_EQ(plate->levelBadge->getBoundingBox().getMaxY(), 120);
    engine::Node* back = plate->levelBadge->getChildByTag(1);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(shows(back, "fjjv.png"));
    // Measured from the middle of the 80 x 24 badge, (40, 12), which gives (15, 6).
    EXPECT_EQ(back->getPosition(), engine::Vec2(40 - 30 + 5, 12 - 6));
}

TEST_F(IconPlateTest, LevelShowsOnlyTheCurrentDigits) {
    IconSprite2* plate = IconSprite2::create(100);
    using Digits = std::vector<std::pair<std::string, engine::Vec2>>;
    // The first digit sits at x = 49 and the second at 56, both at y = 6.
    const engine::Vec2 first(40 + 12 - 3, 6);
    const engine::Vec2 second(40 + 24 - 8, 6);
    // The steps run in order on one plate, so each also checks that the digits before it were
    // removed. Going from 12 to 3 must drop the second digit, and 11 needs the same frame shown
    // twice.
    const std::vector<std::pair<int, Digits>> steps{
        {9, {{"fjjv_9.png", first}}},
        {10, {{"fjjv_1.png", first}, {"fjjv_0.png", second}}},
        {11, {{"fjjv_1.png", first}, {"fjjv_1.png", second}}},
        {12, {{"fjjv_1.png", first}, {"fjjv_2.png", second}}},
        {3, {{"fjjv_3.png", first}}},
        // Outside the badge's two digits: the nearest level it can show.
        {100, {{"fjjv_9.png", first}, {"fjjv_9.png", second}}},
        {-4, {{"fjjv_0.png", first}}},
    };
    for (const auto& [level, digits] : steps) {
        SCOPED_TRACE(level);
        plate->updateLevel(level);
        EXPECT_EQ(digitsOf(plate), digits);
        // Replacing the digits must leave the background with tag 1 in place.
        EXPECT_NE(plate->levelBadge->getChildByTag(1), nullptr);
    }
}

}  // namespace
