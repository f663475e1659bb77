/*
 * Adds speed times frame time to the node's rotation on each update, flipping the sign in world
 * space when the parents mirror the node.
 */
#include "framework/motion/ActionCircle.h"

#include "platform/core/FrameTime.h"
#include "platform/scene/Node.h"

COMPONENT(ActionCircle);

namespace {

bool isMirrored(const Ref<Node>& node) {
    // Two mirrorings cancel out: a flipped parent inside a flipped grandparent counts as not
    // mirrored. The recursion ends at the missing parent of the root.
    return node && (node->scale().x * node->scale().y < 0) != isMirrored(node->parent());
}

}  // namespace

void ActionCircle::update() {
    const bool reversed = m_RotateSpace == RotateSpace::World && isMirrored(self().parent());
    const float turn = (reversed ? -m_RotateSpeed : m_RotateSpeed) * FrameTime::delta();
    self().setRotation(std::fmod(self().rotation() + turn, 360.f));
}
