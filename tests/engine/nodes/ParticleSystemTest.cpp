/*
 * Checks how long a particle system emits, how it is stopped and restarted, and what becomes of
 * its definition file. The tests write small property lists into the writable folder, create
 * emitters from them and step the host frame by frame. A derived emitter counts its stops, which
 * shows whether the engine's own ending goes through the overridable method. Failed loads are
 * looked up in the list of missing assets.
 */
#include "engine/scene/ParticleSystem.h"

#include <fstream>

#include "NodesFixture.h"
#include "engine/base/DumpFields.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/ParticleSystemQuad.h"

using engine::ParticleSystem;
using engine::ParticleSystemQuad;

namespace {

class ParticleSystemTest : public NodesFixture {
  protected:
    // Writes a particle definition into the writable folder and gives its path.
    std::string writeDefinition(const std::string& name, const std::string& body) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the path is returned.
        std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body
                            << "</dict></plist>";
        return path;
    }
};

// An effect with behaviour of its own, built the way a game derives one.
class CountingParticles : public ParticleSystemQuad {
  public:
    // Creation has two phases. When loading fails, the object is not yet in the autorelease pool
    // and must be deleted here; on success the pool takes over the first reference, and the caller
    // gets a pointer it does not have to release.
    static CountingParticles* create(const std::string& file) {
        auto* system = new CountingParticles();
        if (!system->initWithFile(file)) {
            delete system;
            return nullptr;
        }
        system->autorelease();
        return system;
    }
    // Must pass the call on, or the emitter would be counted as stopped and yet stay active.
    void stopSystem() override {
        ++stops;
        ParticleSystemQuad::stopSystem();
    }
    int stops = 0;
};

}  // namespace

TEST_F(ParticleSystemTest, DurationFromTheFileEndsTheEmission) {
    const std::string file =
        writeDefinition("spark.plist",
                        "<key>duration</key><real>0.5</real><key>positionType</key><integer>1"
                        "</integer><key>maxParticles</key><integer>40</integer>");
    CountingParticles* spark = CountingParticles::create(file);
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->getDuration(), 0.5f);
    EXPECT_EQ(spark->getPositionType(), ParticleSystem::PositionType::FREE);
    spark->setPositionType(ParticleSystem::PositionType::RELATIVE);
    EXPECT_EQ(spark->getPositionType(), ParticleSystem::PositionType::RELATIVE);
    EXPECT_EQ(spark->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(spark->isActive());
    scene->addChild(spark);
    // A step is a sixtieth of a second, so 0.5 seconds take 30 steps: after 29 the system still
    // emits, and the next one ends it.
    host.step(29);
    EXPECT_TRUE(spark->isActive());
    host.step(1);
    EXPECT_FALSE(spark->isActive());
    // Nobody called stopSystem here, so the count of one shows that running out of time uses the
    // virtual method, and does so once.
    EXPECT_EQ(spark->stops, 1);

    // A reset starts the time over: the system lasts another full 30 steps and is then stopped a
    // second time.
    spark->resetSystem();
    EXPECT_TRUE(spark->isActive());
    host.step(30);
    EXPECT_FALSE(spark->isActive());
    EXPECT_EQ(spark->stops, 2);
}

TEST_F(ParticleSystemTest, ForeverUntilStopped) {
    // A duration of -1 in the file is the value of DURATION_INFINITY.
    const std::string file = writeDefinition("glow.plist", "<key>duration</key><real>-1</real>");
    ParticleSystem* glow = ParticleSystem::create(file);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->getDuration(), ParticleSystem::DURATION_INFINITY);
    scene->addChild(glow);
    // Far longer than a finite effect would last; only the explicit stop below ends the emission.
    host.advance(100.0);
    EXPECT_TRUE(glow->isActive());
    glow->stopSystem();
    EXPECT_FALSE(glow->isActive());
    glow->setPositionType(ParticleSystem::PositionType::GROUPED);
    engine::DumpFields fields;
    glow->describeFields(fields);
    EXPECT_NE(fields.str().find("active=false positionType=grouped"), std::string::npos);
}

TEST_F(ParticleSystemTest, MissingOrBrokenFileGivesNullAndIsRecorded) {
    const std::string broken = engine::FileUtils::getInstance()->getWritablePath() + "cut.plist";
    // The list breaks off after a key, with neither a value nor closing tags.
    std::ofstream(broken) << "<plist><dict><key>duration</key>";
    EXPECT_EQ(ParticleSystemQuad::create("animation/particle/absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(broken), nullptr);
    const auto& entries = engine::MissingAssets::getInstance()->getEntries();
    // Both failures are recorded, the absent file and the unreadable one, in the order in which
    // they were asked for.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "animation/particle/absent.plist");
    // The asker is the base class method that loads the file, even though the request came through
    // ParticleSystemQuad.
    EXPECT_EQ(entries[0].asker, "ParticleSystem::initWithFile");
}

// The battle makes an emitter for every hit: the definition is read once and kept, so a later
// emitter of the same file takes its duration without reading the file again.
TEST_F(ParticleSystemTest, ADefinitionIsReadOnceAndKept) {
    const std::string file = writeDefinition("hit.plist", "<key>duration</key><real>0.25</real>");
    ASSERT_NE(ParticleSystem::create(file), nullptr);
    // Opening the stream empties the file before the new text is written. Reading it again would
    // fail and give null, as with the broken file in the test above, so a second emitter can only
    // come from the kept definition.
    std::ofstream(file) << "not a property list any more";
    ParticleSystem* again = ParticleSystem::create(file);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->getDuration(), 0.25f);
    EXPECT_EQ(again->getFile(), file);
}
