/*
 * Checks the starting state of dropped pickups and the layout of damage numbers. Pickups are
 * reused objects, so the tests set one up repeatedly, or leave values from an earlier use in it,
 * and then check that setup overwrites them. Random launch speeds are drawn 200 times and held
 * against their range. For damage numbers, slotsOf turns the node's row of sprites into plain
 * values, which are compared with positions and frame names worked out from the number.
 */
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/PropSprite2.h"

namespace {

using PickupsTest = EnemyFixture;

TEST_F(PickupsTest, PowerUpsDriftAndJewelKindsRiseSpinning) {
    struct Case {
        PropType kind;
        bool boosted;
        int n;
        std::string movement;
        float vxLow, vxHigh, vyLow, vyHigh;
        bool spins;
    };
    // Power-up kinds drift sideways by up to 3 either way and start downward, while jewel kinds
    // start upward without sideways speed. The boosted jewel with n = 5 has both bounds raised by
    // 1, from 4 to 12 up to 5 to 13.
    for (const Case& c : {Case{PROP_FIRE_UP, false, 0, "anin_1", -3, 3, -9, -3, false},
                          Case{PROP_CHEST, true, 9, "anin_88", -3, 3, -9, -3, false},
                          Case{PROP_JEWEL_MIDDLE, false, 0, "anin_20_2", 0, 0, 4, 12, true},
                          Case{PROP_JEWEL_SMALL, true, 5, "anin_20_1", 0, 0, 5, 13, true}}) {
        SCOPED_TRACE(c.movement);
        PropSprite* pickup = PropSprite::createFreeProp();
        std::vector<float> drifts;
        for (int drop = 0; drop < 200; ++drop) {
            // Set before each drop so that the check after setup proves the flag is cleared on
            // reuse.
            pickup->attracted = true;
            PropSprite::createPropWithData({30, 40}, c.kind, pickup, c.boosted, c.n);
            EXPECT_FALSE(pickup->attracted);
            EXPECT_GE(pickup->vx, c.vxLow);
            EXPECT_LE(pickup->vx, c.vxHigh);
            EXPECT_GE(pickup->vy, c.vyLow);
            EXPECT_LE(pickup->vy, c.vyHigh);
            drifts.push_back(pickup->vx + pickup->vy);
        }
        // Two drops in a row must differ, which a fixed speed inside the range would fail.
        EXPECT_NE(drifts[0], drifts[1]);
        EXPECT_EQ(pickup->propType, c.kind);
        EXPECT_TRUE(near(pickup->getPosition(), {30, 40}, 0));
        EXPECT_EQ(pickup->armature->getAnimation()->getCurrentMovementID(), c.movement);
        // A count of 1 after 200 setups of the same object shows that a new spin replaces the old
        // one instead of piling up.
        EXPECT_EQ(pickup->armature->getNumberOfRunningActions(), c.spins ? 1 : 0);
    }
}

TEST_F(PickupsTest, APowerUpAfterAJewelKindStopsSpinning) {
    PropSprite* pickup = PropSprite::createFreeProp();
    PropSprite::createPropWithData({}, PROP_JEWEL_LARGE, pickup, false, 0);
    // Stands for a spin caught midway: stopping the action alone would leave the power-up tilted,
    // so setup has to reset the angle too.
    pickup->armature->setRotation(77);
    PropSprite::createPropWithData({}, PROP_HEAL, pickup, false, 0);
    EXPECT_EQ(pickup->armature->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(pickup->armature->getRotation(), 0);
    EXPECT_FLOAT_EQ(pickup->armature->getScale(), 0.8f);
}

TEST_F(PickupsTest, JewelsLaunchUpwardFasterWhenBoosted) {
    struct Case {
        bool boosted;
        int n;
        float low, high;
    };
    // The boost needs both the flag and a nonzero n: with the flag set and n = 0 the range stays
    // at 4 to 12. The upper bound itself is excluded here.
    for (const Case& c : {Case{false, 5, 4, 12}, Case{true, 5, 5, 13}, Case{true, 0, 4, 12}}) {
        SCOPED_TRACE(c.boosted);
        PropSprite2* jewel = PropSprite2::createFreePropByType(PROP_JEWEL_SMALL);
        for (int drop = 0; drop < 200; ++drop) {
            jewel->collected = true;
            PropSprite2::createPropWithData({5, 6}, jewel, c.boosted, c.n);
            EXPECT_GE(jewel->vy, c.low);
            EXPECT_LT(jewel->vy, c.high);
        }
        EXPECT_FALSE(jewel->collected);
        EXPECT_FALSE(jewel->attracted);
        EXPECT_FLOAT_EQ(jewel->vx, 0);
        EXPECT_FLOAT_EQ(jewel->gravity, 0.4f);
        EXPECT_FLOAT_EQ(jewel->maxFallSpeed, 13);
        EXPECT_EQ(jewel->dropIndex, c.n);
        EXPECT_EQ(jewel->sprite->getNumberOfRunningActions(), 1);
    }
}

TEST_F(PickupsTest, AJewelOfAnUnknownKindShowsTheLargestAndKeepsItsKind) {
    // The value 9 matches none of the jewel kinds. Its look falls back to the largest jewel, but
    // the kind is stored unchanged and survives a later setup.
    PropSprite2* jewel = PropSprite2::createFreePropByType(static_cast<PropType>(9));
    EXPECT_EQ(jewel->propType, 9);
    EXPECT_EQ(jewel->sprite->getSpriteFrame()->getName(), "prop_zs3_1.png");
    PropSprite2::createPropWithData({}, jewel, false, 0);
    EXPECT_EQ(jewel->propType, 9);
}

class DamageNumbersTest : public EnemyFixture {
  protected:
    struct Slot {
        bool visible;
        std::string frame;
        float x;
    };

    static std::vector<Slot> slotsOf(NumberShowNode* node) {
        std::vector<Slot> slots;
        for (engine::Sprite* sprite : node->digitSprites) {
            const engine::SpriteFrame* frame = sprite->getSpriteFrame();
            // A sprite without a frame is recorded with an empty name, so unused slots can be
            // listed as well.
            slots.push_back({sprite->isVisible(), frame != nullptr ? frame->getName() : "",
                             sprite->getPositionX()});
        }
        return slots;
    }
};

TEST_F(DamageNumbersTest, DigitsRunRightToLeftWithTheSymbolOnTheirLeft) {
    struct Case {
        int n;
        bool critical;
        int digits;
    };
    // Zero and negative numbers show no digits, leaving the symbol alone in slot 0. For 305 the
    // row is 12 x 4 = 48 wide, with 5, 0, 3 and the symbol centred at 42, 30, 18 and 6. The
    // largest int fills 10 digits, within the 13 slots.
    for (const Case& c :
         {Case{0, true, 0}, Case{-42, false, 0}, Case{305, false, 3}, Case{2147483647, true, 10}}) {
        SCOPED_TRACE(c.n);
        NumberShowNode* node = NumberShowNode::createWithNumAndBaoJi(c.n, c.critical);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getNumm(), c.n);
        EXPECT_FLOAT_EQ(node->getContentSize().width, 12.0f * static_cast<float>(c.digits + 1));
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
        const std::vector<Slot> slots = slotsOf(node);
        ASSERT_EQ(slots.size(), 13u);
        const std::string style = c.critical ? "hurt1_" : "hurt2_";
        const std::string digits = std::to_string(c.n);
        for (int slot = 0; slot < 13; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(slots[slot].visible, slot <= c.digits);
            if (slot < c.digits) {
                // Slot 0 is the last digit, so the text is read from its end.
                EXPECT_EQ(
                    slots[slot].frame,
                    style + digits[digits.size() - 1 - static_cast<std::size_t>(slot)] + ".png");
            } else if (slot == c.digits) {
                EXPECT_EQ(slots[slot].frame, style + "10.png");
            }
            // Hidden slots are placed by the same formula, so their positions may be negative:
            // slot 12 of a one-symbol row is at 12 - 6 - 144 = -138.
            EXPECT_FLOAT_EQ(slots[slot].x,
                            node->getContentSize().width - 6 - 12 * static_cast<float>(slot));
        }
    }
}

TEST_F(DamageNumbersTest, ALongNumberRefreshedToAShortOneNarrowsItsRow) {
    NumberShowNode* node = NumberShowNode::createWithNumAndBaoJi(12345, true);
    // The row shrinks from 72 to 24, so slots that held digits must be hidden and slot 0 moved
    // from 66 to 18. The style changes as well, from hurt1_ to hurt2_.
    node->refreshByNumAndBaoJi(7, false);
    EXPECT_EQ(node->getNumm(), 7);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 24);
    const std::vector<Slot> slots = slotsOf(node);
    EXPECT_TRUE(slots[0].visible);
    EXPECT_EQ(slots[0].frame, "hurt2_7.png");
    EXPECT_FLOAT_EQ(slots[0].x, 18);
    EXPECT_TRUE(slots[1].visible);
    EXPECT_EQ(slots[1].frame, "hurt2_10.png");
    EXPECT_FLOAT_EQ(slots[1].x, 6);
    for (std::size_t slot = 2; slot < slots.size(); ++slot) {
        EXPECT_FALSE(slots[slot].visible);
    }
}

}  // namespace
