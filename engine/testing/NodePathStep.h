#pragma once

#include <string>
#include <utility>

namespace engine {
namespace testing {

// One step of a path through the tree: a child's tag or a child's name.
class NodePathStep {
  public:
    NodePathStep(int tag) : _byTag(true), _tag(tag) {}
    NodePathStep(const char* name) : _name(name) {}
    NodePathStep(std::string name) : _name(std::move(name)) {}

    bool isTag() const { return _byTag; }
    int getTag() const { return _tag; }
    const std::string& getName() const { return _name; }
    std::string describe() const { return _byTag ? std::to_string(_tag) : "\"" + _name + "\""; }

  private:
    bool _byTag = false;
    int _tag = 0;
    std::string _name;
};

}  // namespace testing
}  // namespace engine
