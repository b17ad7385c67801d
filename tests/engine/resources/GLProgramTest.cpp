/*
 * Builds a shader program from two files, gives its attributes fixed locations and links it, then
 * checks that the shared cache offers linked standard programs as well as programs added by name.
 * Each test creates a Host first and keeps it for its whole scope. Locations are bound before
 * link() and asked for after it.
 */
#include "engine/resources/GLProgram.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/FileUtils.h"
#include "engine/resources/GLProgramCache.h"
#include "engine/resources/MissingAssets.h"
#include "engine/testing/Host.h"

using engine::GLProgram;
using engine::GLProgramCache;

TEST(GLProgram, BuiltFromTwoFilesWithBoundAttributes) {
    engine::testing::Host host;
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->addSearchPath(folder);
    // Each stream is a temporary closed at the end of its statement, so the text is on disk before
    // createWithFilenames reads it.
    std::ofstream(folder + "gray.vsh") << "attribute vec4 a_position;";
    std::ofstream(folder + "gray.fsh") << "void main() {}";

    GLProgram* program = GLProgram::createWithFilenames("gray.vsh", "gray.fsh");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getName(), "gray.vsh+gray.fsh");
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION,
                                GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                GLProgram::VERTEX_ATTRIB_TEX_COORD);
    EXPECT_FALSE(program->isLinked());
    EXPECT_TRUE(program->link());
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    // The vertex source declares only a_position, yet a_color resolves: the location comes from
    // the earlier binding. The unbound a_normal gives -1.
    EXPECT_EQ(program->getAttribLocation("a_color"), 1);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    EXPECT_EQ(program->getAttribLocation("a_normal"), -1);

    EXPECT_EQ(GLProgram::createWithFilenames("gray.vsh", "absent.fsh"), nullptr);
    // One entry shows that only the absent half is recorded, not the vertex file that was found.
    ASSERT_EQ(engine::MissingAssets::getInstance()->getEntries().size(), 1u);
    EXPECT_EQ(engine::MissingAssets::getInstance()->getEntries()[0].name, "absent.fsh");
}

TEST(GLProgram, CacheHoldsTheStandardProgramsAndAddedOnes) {
    engine::testing::Host host;
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* standard = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getName(), "ShaderPositionTextureColor_noMVP");
    EXPECT_TRUE(standard->isLinked());
    EXPECT_EQ(standard->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
    EXPECT_EQ(cache->getGLProgram("absent"), nullptr);
    GLProgram* named = GLProgram::createNamed("custom");
    cache->addGLProgram(named, "custom");
    // A frame passes between adding and lookup, so the program must outlast the step in which it
    // was added.
    host.step();
    EXPECT_EQ(cache->getGLProgram("custom"), named);
}
