/*
 * Keeps shader programs as records of a name, attribute locations and a linked flag.
 * createWithFilenames checks the sources and joins their names, then leaves the making to
 * createNamed, which returns an autoreleased program.
 */
#include "engine/resources/GLProgram.h"

#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"

namespace engine {

const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP =
    "ShaderPositionTextureColor_noMVP";

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    bool found = true;
    // The loop does not stop at the first missing file, so when both are absent both are recorded
    // in one call.
    for (const std::string* file : {&vertexFile, &fragmentFile}) {
        if (!files->isFileExist(*file)) {
            MissingAssets::getInstance()->record(*file, "GLProgram::createWithFilenames");
            found = false;
        }
    }
    return found ? createNamed(vertexFile + "+" + fragmentFile) : nullptr;
}

GLProgram* GLProgram::createNamed(const std::string& name) {
    auto* program = new GLProgram(name);
    program->autorelease();
    return program;
}

void GLProgram::bindAttribLocation(const std::string& attribute, unsigned int location) {
    // Binding an attribute again replaces its earlier location.
    attributes_[attribute] = location;
}

int GLProgram::getAttribLocation(const std::string& attribute) const {
    auto found = attributes_.find(attribute);
    return found == attributes_.end() ? -1 : static_cast<int>(found->second);
}

bool GLProgram::link() {
    // There is nothing to compile, so linking cannot fail and only sets the flag.
    linked_ = true;
    return true;
}

}  // namespace engine
