/*
 * Small stateless helpers over a node's children, components and rectangle. Each works straight on
 * the node it is given without testing it first, so the caller must pass one that exists.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace TransformExtend {

inline std::vector<Ref<Node>> GetChilds(const Ref<Node>& parent) {
    return parent->children();
}

inline void ShowChilds(const Ref<Node>& parent, bool isShow) {
    for (const Ref<Node>& child : parent->children()) child->setActive(isShow);
}

// A missing node is logged and gives nothing.
template <class T>
Ref<T> FindChildCom(const Ref<Node>& trans, std::string_view path) {
    // Only a missing node is logged. A child that is found but lacks a T gives whatever its lookup
    // returns, with no message.
    if (const Ref<Node> child = trans->find(path)) return child->get<T>();
    Log::error("no find child: {}", path);
    return nullptr;
}

template <class T>
Ref<T> GetComponentWithAdd(const Ref<Node>& trans) {
    return trans->getOrAdd<T>();
}

}  // namespace TransformExtend

// Setters of one dimension of a node's rectangle.
namespace RectSizeExtend {

inline void SetWidth(const Ref<Node>& transform, float width) {
    // The size is written as a pair, so the other dimension is read back and passed through
    // unchanged.
    transform->setSizeDelta({width, transform->sizeDelta().y});
}

inline void SetHeight(const Ref<Node>& transform, float height) {
    transform->setSizeDelta({transform->sizeDelta().x, height});
}

inline void SetAnchorPosX(const Ref<Node>& transform, float x) {
    transform->setAnchoredPosition({x, transform->anchoredPosition().y});
}

}  // namespace RectSizeExtend
