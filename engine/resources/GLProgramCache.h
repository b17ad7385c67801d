#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/GLProgram.h"

namespace engine {

// Shader programs by name; the standard ones are there from the start.
class GLProgramCache {
  public:
    static GLProgramCache* getInstance();

    // Null when nothing is stored under the name.
    GLProgram* getGLProgram(const std::string& name) const;
    void addGLProgram(GLProgram* program, const std::string& name);

  private:
    GLProgramCache();

    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
