/*
 * Holds shader programs by name in one shared instance, created on first use and dropped through
 * the ResetRegistry. The constructor fills in the two standard programs, so they are back after
 * every reset, while programs added later are not.
 */
#include "engine/resources/GLProgramCache.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

namespace {
GLProgramCache* s_instance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new GLProgramCache();
        ResetRegistry::add([] {
            GLProgramCache* cache = s_instance;
            // Cleared before the delete, so the pointer never refers to a cache being destroyed.
            s_instance = nullptr;
            delete cache;
        });
    }
    return s_instance;
}

GLProgramCache::GLProgramCache() {
    for (const char* name : {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR,
                             GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP}) {
        GLProgram* program = GLProgram::createNamed(name);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION,
                                    GLProgram::VERTEX_ATTRIB_POSITION);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR,
                                    GLProgram::VERTEX_ATTRIB_COLOR);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                    GLProgram::VERTEX_ATTRIB_TEX_COORD);
        program->link();
        // createNamed returns an autoreleased program; the RefPtr in the map is what keeps it
        // alive.
        programs_[name] = program;
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto found = programs_.find(name);
    return found == programs_.end() ? nullptr : found->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    // Null is ignored, so it cannot displace a stored program; any other program replaces the one
    // under that name.
    if (program != nullptr) {
        programs_[name] = program;
    }
}

}  // namespace engine
