// Property lists and particle files: the input is read as a property list, every value of it
// visited, and loaded as a particle system's file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/PropertyList.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/testing/Host.h"

namespace {

// Visits every value without recursion.
void visitAll(const engine::PlistValue& root) {
    std::vector<const engine::PlistValue*> pending = {&root};
    while (!pending.empty()) {
        const engine::PlistValue* value = pending.back();
        pending.pop_back();
        value->asString();
        value->asInteger();
        value->asDouble();
        value->asBool();
        if (value->isDict()) {
            for (const auto& entry : value->asDict()) {
                pending.push_back(&entry.second);
            }
        } else if (value->isArray()) {
            for (const engine::PlistValue& item : value->asArray()) {
                pending.push_back(&item);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto root = engine::PropertyList::parse(text)) {
        visitAll(*root);
    }
    engine::testing::Host host;
    FuzzFolder::startInput();
    FuzzFolder::writeResource("animation/particle/spark.plist", text);
    const engine::RefPtr<engine::ParticleSystemQuad> particles(
        engine::ParticleSystemQuad::create("animation/particle/spark.plist"));
    if (particles) {
        particles->getDuration();
    }
    return 0;
}
