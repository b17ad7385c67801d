#pragma once

#include <map>
#include <string>

#include "engine/base/RefCounted.h"

namespace engine {

// A shader program kept as its identity only: which sources it came from, which attributes were
// bound where, whether it was linked. Nothing is compiled.
class GLProgram : public RefCounted {
  public:
    static const char* const ATTRIBUTE_NAME_POSITION;
    static const char* const ATTRIBUTE_NAME_COLOR;
    static const char* const ATTRIBUTE_NAME_TEX_COORD;
    enum VertexAttrib : unsigned int {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
    };
    // Names of the standard programs in the program cache.
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;

    // Null when either source file is missing (it is recorded as a missing asset).
    static GLProgram* createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile);
    // A standard program, known by its name.
    static GLProgram* createNamed(const std::string& name);

    void bindAttribLocation(const std::string& attribute, unsigned int location);
    // -1 when the attribute was not bound.
    int getAttribLocation(const std::string& attribute) const;
    bool link();
    bool isLinked() const { return linked_; }
    void updateUniforms() {}
    void use() {}

    // What the tree dump shows: the standard name, or "vertex+fragment".
    const std::string& getName() const { return name_; }

  private:
    explicit GLProgram(const std::string& name) : name_(name) {}

    std::string name_;
    std::map<std::string, unsigned int> attributes_;
    bool linked_ = false;
};

}  // namespace engine
