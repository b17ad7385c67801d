/*
 * Keeps a stencil node in step with the clipping node: it enters, exits and is cleaned up through
 * calls made here, since it is held by reference and not added as a child. Setting a stencil on a
 * running node makes the same calls at once.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/DumpFields.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->init(stencil)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    alphaThreshold_ = 1.0f;
    inverted_ = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) {
        return;
    }
    // Hold the new one first: it may belong to the old one's subtree.
    RefPtr<Node> incoming = stencil;
    // Only a running stencil is told to exit, and the new one enters only if this node runs;
    // otherwise it waits for onEnter.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    stencil_ = incoming;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit() {
    // The reverse of onEnter: the stencil enters after the node and leaves before it.
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::describeFields(DumpFields& fields) const {
    fields.add("stencil", static_cast<bool>(stencil_));
    fields.add("alphaThreshold", alphaThreshold_);
    fields.add("inverted", inverted_);
}

}  // namespace engine
