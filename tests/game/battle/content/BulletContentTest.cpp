/*
 * Walks the shipped bullet and particle tables and builds the battle object for each row, so a row
 * whose art is absent or misnamed fails here and not in play. The fixture points the shared file
 * lookup at the content pack and registers the sheets and armatures before a test reads a table
 * through MyUtil. Tables, caches and the decoding flag are process-wide state, so that order
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/Animation.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/testing/Host.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"

namespace {

// The shipped pack as the battle loads it: the bullet sheet, the vanish sheet and the two bullet
// armatures.
class BulletContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        // The pack's tables are scrambled, so the flag has to be up before the first table is
        // read.
        MyUtil::isEncoding = true;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("animation/barrage_tx/pb_class_img.plist");
        frames->addSpriteFramesWithFile("images/ui/del_img.plist");
        for (const char* name : {"pb_class_a", "pb_class_b"}) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
                std::string("animation/barrage_tx/") + name + ".ExportJson");
        }
    }
    // The flag is static and outlives the fixture; left up, it would carry over into the next test
    // in the process.
    void TearDown() override { MyUtil::isEncoding = false; }

    engine::testing::Host host;
};

TEST_F(BulletContentTest, EveryBulletOfTheTableCanFlyAndCollide) {
    MyUtil::getBulletListInfo();
    ASSERT_FALSE(MyUtil::bulletList->empty());
    for (auto& entry : *MyUtil::bulletList) {
        BulletModel& model = entry.second;
        SCOPED_TRACE(model.image);
        Bullet* bullet = Bullet::createWithBulletModel(&model);
        ASSERT_NE(bullet, nullptr);
        EXPECT_FALSE(bullet->getRect().empty());
        // Type 1 shows a plain sprite, with w and h as half extents: a row with w 5 and h 8 must
        // show 10 by 16. Other types show an armature, so the cast below holds only after this
        // branch has moved on.
        if (model.btype == 1) {
            EXPECT_EQ(bullet->getShowSprite()->getContentSize(),
                      engine::Size(2 * model.w, 2 * model.h));
            continue;
        }
        auto* armature = static_cast<engine::Armature*>(bullet->getShowSprite());
        const std::vector<std::string>& names = armature->getAnimation()->getMovementNames();
        // An armature bullet needs two movements, its image name and the same name with "_2":
        // image "b1" asks for "b1" and "b1_2".
        for (const std::string& movement : {model.image, model.image + "_2"}) {
            EXPECT_NE(std::find(names.begin(), names.end(), movement), names.end()) << movement;
        }
    }
    EXPECT_NE(Bullet::createWithSpriteFrameName("d4.png")->getShowSprite()->getContentSize(),
              engine::Size());
}

TEST_F(BulletContentTest, EveryParticleOfTheTableLoadsAndTheVanishAnimationHasItsFrames) {
    MyUtil::getParticleModelListInfo();
    for (const auto& entry : *MyUtil::praticleList) {
        EXPECT_NE(MyParticleSystem::createWithId(entry.first), nullptr) << entry.first;
    }
    // The loop above sees only rows that exist and would pass on an empty table, so these four ids
    // are asked for by number.
    for (int tip = 830; tip <= 833; ++tip) {
        EXPECT_NE(MyUtil::getParticleModelById(tip), nullptr) << tip;
    }
    ASSERT_NE(Global::getInstance()->getBulletDelFree(), nullptr);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("del")->getFrames().size(), 5u);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("del1.png"), nullptr);
}

}  // namespace
