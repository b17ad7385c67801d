/*
 * Drives the engine from test code: it resets the shared singletons, runs frames, feeds in touches
 * and keys, and reads back the scene and the logs. Construction and reset() bring the engine to
 * the same seeded start; launch() then runs an application, and step() advances the Director's
 * main loop. Touches are tracked by finger id, so moves and ups reach the Touch object created by
 * the matching down. The inspection methods find nodes by path or print the tree as text.
 */
#include "engine/testing/Host.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Clock.h"
#include "engine/base/DumpFields.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/resources/GLProgram.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"

namespace engine {
namespace testing {

Host::Host() : Host(Options()) {}

Host::Host(const Options& options) : _options(options) {
    reset();
}

Host::~Host() {
    // Touches are released before the singletons are reset, and no cancel event is sent for them.
    _touches.clear();
    ResetRegistry::resetAll();
}

void Host::reset() {
    _touches.clear();
    _application = nullptr;
    ResetRegistry::resetAll();
    // Options come last because they configure the singletons that resetAll() has just reset;
    // applied earlier, they could be lost.
    applyOptions();
}

void Host::applyOptions() {
    // Both the C library generator and the engine's own are seeded, so code using either repeats
    // its sequence after each reset.
    std::srand(_options.seed);
    Random::getInstance().seed(_options.seed);
    if (_options.fixedClock) {
        Clock::setFixedTime(_options.clockTime);
    }
    Director::getInstance()->getScheduler()->setMainThreadTasksPerFrame(
        _options.mainThreadTasksPerFrame);
}

void Host::setMainThreadTasksPerFrame(std::size_t count) {
    // Also stored in the options, so that the next reset() applies the new count and not the old
    // one.
    _options.mainThreadTasksPerFrame = count;
    Director::getInstance()->getScheduler()->setMainThreadTasksPerFrame(count);
}

bool Host::launch(Application& application) {
    // Not owned: the application must outlive its use here, up to the next reset(). It is set
    // before the callbacks run and stays set even if launching returns false.
    _application = &application;
    application.initGLContextAttrs();
    return application.applicationDidFinishLaunching();
}

void Host::enterBackground() {
    if (_application != nullptr) {
        _application->applicationDidEnterBackground();
    }
}

void Host::enterForeground() {
    if (_application != nullptr) {
        _application->applicationWillEnterForeground();
    }
}

void Host::step(int frames) {
    Director* director = Director::getInstance();
    // isAnimating() is asked before each frame, so the run ends early if a frame stops the
    // director. A zero or negative count runs nothing.
    for (int i = 0; i < frames && director->isAnimating(); ++i) {
        director->mainLoop();
    }
}

void Host::advance(double seconds) {
    // Rounded to the nearest frame: a quotient of 2.9999 from floating-point error gives 3 frames,
    // where a plain cast would give 2. Less than half a frame runs none.
    step(static_cast<int>(std::lround(seconds / Director::kFrameDelta)));
}

// The predicate is tested before each frame and once more after the last, so a condition already
// true costs no frame. With maxFrames 3 it is asked up to four times, and with 0 just once.
bool Host::stepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) {
            return true;
        }
        step(1);
    }
    return predicate();
}

uint64_t Host::getFrame() const {
    return Director::getInstance()->getTotalFrames();
}

void Host::touchDown(const Vec2& location, int id) {
    // A second down on a finger that is still down ends the first touch.
    if (_touches.count(id) != 0) {
        touchCancel(id);
    }
    RefPtr<Touch> touch(Touch::create(id, location));
    // Stored before dispatching, so a listener that calls getTouch() during BEGAN finds the touch.
    _touches[id] = touch;
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(EventTouch::EventCode::BEGAN,
                                                                      touch.get());
}

void Host::touchMove(const Vec2& location, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        return;
    }
    // This local reference keeps the touch alive during dispatch even if a listener ends the
    // finger and its map entry is erased.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(EventTouch::EventCode::MOVED,
                                                                      touch.get());
}

void Host::touchUp(int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        return;
    }
    RefPtr<Touch> touch = it->second;
    // Erased before dispatching, so getTouch() is already null for this finger during ENDED. A
    // listener can then start a new touch with the same id without cancelling this one.
    _touches.erase(it);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(EventTouch::EventCode::ENDED,
                                                                      touch.get());
}

void Host::touchUp(const Vec2& location, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        return;
    }
    if (it->second->getLocation() != location) {
        touchMove(location, id);
    }
    // Looks the finger up again, because a listener may have ended the touch during the move; in
    // that case nothing more is sent.
    touchUp(id);
}

void Host::touchCancel(int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        return;
    }
    RefPtr<Touch> touch = it->second;
    _touches.erase(it);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(
        EventTouch::EventCode::CANCELLED, touch.get());
}

// No frame runs between the down and the up, so listeners get both within the same frame.
void Host::tap(const Vec2& location, int id) {
    touchDown(location, id);
    touchUp(id);
}

Touch* Host::getTouch(int id) const {
    auto it = _touches.find(id);
    return it == _touches.end() ? nullptr : it->second.get();
}

void Host::keyPress(EventKeyboard::KeyCode keyCode) {
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(keyCode, true);
}

void Host::keyRelease(EventKeyboard::KeyCode keyCode) {
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(keyCode, false);
}

Node* Host::find(std::initializer_list<NodePathStep> path, Node* root) const {
    return find(std::vector<NodePathStep>(path), root);
}

// Each step looks up a child of the node found before it, and a failed step makes the whole result
// null. An empty path returns the root itself, or the running scene if no root is given.
Node* Host::find(const std::vector<NodePathStep>& path, Node* root) const {
    Node* node = root != nullptr ? root : Director::getInstance()->getRunningScene();
    for (const NodePathStep& step : path) {
        if (node == nullptr) {
            return nullptr;
        }
        node = step.isTag() ? node->getChildByTag(step.getTag())
                            : node->getChildByName(step.getName());
    }
    return node;
}

std::string Host::typeNameOf(const Node* node) {
    // Dereferencing gives the object's actual class, not Node. The pointer must not be null.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    const std::string prefix = "engine::";
    // Only the leading namespace is cut: engine::Node becomes Node, and engine::testing::Host
    // would become testing::Host.
    if (name.compare(0, prefix.size(), prefix) == 0) {
        name.erase(0, prefix.size());
    }
    return name;
}

// Position, size, anchor and z are printed for every node, the other common fields only when they
// differ from their defaults. The order is fixed, so two dumps can be compared as text; changing
// it changes every expected dump.
std::string Host::describeNode(const Node* node) {
    DumpFields fields;
    if (node->getTag() != Node::INVALID_TAG) {
        fields.add("tag", node->getTag());
    }
    if (!node->getName().empty()) {
        fields.add("name", "\"" + node->getName() + "\"");
    }
    fields.add("z", node->getLocalZOrder());
    fields.add("pos", node->getPosition());
    fields.add("size", node->getContentSize());
    fields.add("anchor", node->getAnchorPoint());
    if (node->isIgnoreAnchorPointForPosition()) {
        fields.add("ignoreAnchor", true);
    }
    if (node->getScaleX() != 1.0f || node->getScaleY() != 1.0f) {
        fields.add("scale", Vec2(node->getScaleX(), node->getScaleY()));
    }
    if (node->getRotationSkewX() != 0.0f || node->getRotationSkewY() != 0.0f) {
        fields.add("rot", Vec2(node->getRotationSkewX(), node->getRotationSkewY()));
    }
    const Vec3 rotation3D = node->getRotation3D();
    if (rotation3D.x != 0.0f || rotation3D.y != 0.0f) {
        fields.add("rot3d", Vec2(rotation3D.x, rotation3D.y));
    }
    if (!node->isVisible()) {
        fields.add("visible", false);
    }
    if (node->getOpacity() != 255) {
        fields.add("opacity", static_cast<int>(node->getOpacity()));
    }
    if (node->getColor() != Color3B::WHITE) {
        fields.add("color", node->getColor());
    }
    // A paused node that isn't running gets no mark.
    if (node->isRunning() && node->isPaused()) {
        fields.add("paused", true);
    }
    if (node->getGLProgram() != nullptr) {
        fields.add("program", node->getGLProgram()->getName());
    }
    // Fields added by the node itself come after the common ones.
    node->describeFields(fields);
    return typeNameOf(node) + fields.str();
}

// Writes a node before its children, two spaces deeper per level, in getChildren() order. A
// grandchild of the start node is indented by four spaces.
void Host::dumpNode(const Node* node, int depth, std::string& out) const {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeNode(node);
    out += '\n';
    for (const Node* child : node->getChildren()) {
        dumpNode(child, depth + 1, out);
    }
}

std::string Host::dumpTree(const Node* root) const {
    const Node* start = root != nullptr ? root : Director::getInstance()->getRunningScene();
    std::string out;
    // With no root and no running scene the dump is an empty string.
    if (start != nullptr) {
        dumpNode(start, 0, out);
    }
    return out;
}

const std::vector<MissingAsset>& Host::getMissingAssets() const {
    return MissingAssets::getInstance()->getEntries();
}

// This is the engine's own vector, so later calls show up in it. The reference dangles once
// AudioEngine::reset() has deleted the engine.
const std::vector<AudioCall>& Host::getAudioLog() const {
    return AudioEngine::getInstance()->getCallLog();
}

// Unlike the audio log, this vector sits in static storage: a reset empties it, but the reference
// stays valid.
const std::vector<JavaCall>& Host::getBridgeLog() const {
    return JavaBridge::getCallLog();
}

}  // namespace testing
}  // namespace engine
