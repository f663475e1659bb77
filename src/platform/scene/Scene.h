#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

// The one tree of nodes, and the life cycle of the components in it.
class Scene {
public:
    static const std::string& name();
    static void setName(std::string name);

    // The unnamed node above all roots. It is as large as the canvas.
    static Node& top();
    // The nearest active node of that name.
    static Ref<Node> find(std::string_view name);

    // Counts every change that can be seen, so that an unchanged scene need not be drawn again.
    static uint64_t revision() { return changes; }
    static void touch() { ++changes; }

private:
    friend class Component;
    friend class Engine;
    friend class Node;

    static void runStarts();
    static void runUpdates();
    static void runLateUpdates();
    static void runDestroys();
    static void tellAll(const std::function<void(Component&)>& tell);

    // Brings a subtree in line with its active flags: creates, enables and disables its components.
    static void refresh(Node& node);
    static void refresh(Component& component);
    // Puts a running component that updates and does not rest on the list of those that the frames update.
    static void enlist(Component& component);
    static void markLive(Node& node, bool parentLive, std::vector<Ref<Component>>& changed);
    static void create(Component& component);
    static void end(Component& component);
    static void doom(const Ref<Object>& nodeOrComponent);
    static void remove(Node& node);
    static void remove(Component& component);
    static void expire(Node& node);

    static inline uint64_t changes = 0;
};
