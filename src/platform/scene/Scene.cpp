/*
 * Drives nodes and components through their lives, from creation through starts and updates to
 * destruction. A change in the tree enters through refresh, which works out what is live and calls
 * the hooks that follow from it. Starting, updating and destroying are only queued on the stage,
 * and the run functions work those queues off. Hooks may change the tree at any point, so lists
 * are gathered before calling out and their references are checked again before use.
 */
#include "platform/scene/Scene.h"

#include "platform/core/PerRun.h"
#include "platform/scene/Viewport.h"

namespace {

using Components = std::vector<Ref<Component>>;

struct Stage {
    std::string name;
    std::unique_ptr<Node> top;
    Components toStart;
    Components toUpdate;
    std::vector<Ref<Object>> doomed;
    // What is destroyed keeps its memory until the frame ends: one of its methods may still be running.
    std::vector<std::unique_ptr<Object>> remains;
};
PerRun<Stage> stage;

void call(Component& component, void (Component::*hook)()) {
    // A failing hook is logged and goes no further, so the remaining components still get their
    // turn.
    try {
        (component.*hook)();
    } catch (const std::exception& problem) {
        Log::failure("{} failed: {}", component.className(), problem.what());
    }
}

}  // namespace

const std::string& Scene::name() {
    return stage->name;
}

void Scene::setName(std::string name) {
    stage->name = std::move(name);
}

Node& Scene::top() {
    std::unique_ptr<Node>& top = stage->top;
    if (!top) {
        top.reset(new Node(""));
        // Set by hand, as there is no parent from which markLive could derive it.
        top->live = true;
        top->frame.sizeDelta = Viewport::canvasSize();
    }
    return *top;
}

Ref<Node> Scene::find(std::string_view name) {
    // Goes level by level, so of several nodes with the name the one nearest the top wins. Nodes
    // that are not live are skipped with all they contain, and the top itself is not considered.
    std::vector<Node*> queue{&top()};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->ownChildren) {
            if (!child->live) continue;
            if (child->ownName == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Scene::refresh(Node& node) {
    touch();
    // Marking is finished before any hook runs, since a hook could alter the lists being walked.
    // All creation comes before any enabling, so onEnable can count on its neighbours having been
    // created.
    Components changed;
    markLive(node, node.above && node.above->live, changed);
    for (const auto& component : changed) {
        if (component) create(*component);
    }
    for (const auto& component : changed) {
        if (component) refresh(*component);
    }
}

// Children are listed before their parents, so that a screen finds its widgets ready.
void Scene::markLive(Node& node, bool parentLive, Components& changed) {
    const bool live = parentLive && node.active && !node.dying;
    // If this node keeps its state, so does everything below it, and the walk can stop.
    if (node.live == live) return;
    node.live = live;
    for (const auto& child : node.ownChildren) markLive(*child, live, changed);
    for (const auto& component : node.ownComponents) {
        if (!live) component->stopAllRoutines();
        changed.emplace_back(component.get());
    }
}

void Scene::create(Component& component) {
    // Liveness is tested again because an earlier onCreate may have switched the node off. The
    // flag is set before the call, so a nested refresh does not create twice.
    if (component.owner->live && !std::exchange(component.created, true)) call(component, &Component::onCreate);
}

void Scene::refresh(Component& component) {
    const bool running = component.created && !component.ended && component.enabled && component.owner->live;
    // Hooks run only when the combined state flips: disabling a component on a node that is
    // already off calls nothing.
    if (std::exchange(component.running, running) == running) return;
    if (running) {
        // Toggling before the first start can queue a component twice; runStarts drops the
        // duplicate through the started flag.
        if (!component.started) stage->toStart.emplace_back(&component);
        enlist(component);
    }
    call(component, running ? &Component::onEnable : &Component::onDisable);
}

void Scene::enlist(Component& component) {
    const bool wantsUpdates = component.type().updates || component.type().lateUpdates;
    // The listed flag keeps a component from entering twice. It is cleared when runUpdates drops
    // the entry.
    if (wantsUpdates && component.running && !component.resting && !std::exchange(component.listed, true))
        stage->toUpdate.emplace_back(&component);
}

void Scene::runStarts() {
    while (!stage->toStart.empty()) {
        // The batch is taken out first, so whatever a start enables lands in a fresh list and is
        // started in the same call. A component switched off by then is skipped, and queued again
        // when it is enabled.
        for (const auto& component : std::exchange(stage->toStart, {})) {
            if (component && component->running && !std::exchange(component->started, true))
                call(*component, &Component::start);
        }
    }
}

void Scene::runUpdates() {
    Components& list = stage->toUpdate;
    std::erase_if(list, [](const Ref<Component>& component) {
        // The assignment is intended: listed takes the current state, and an entry for which that
        // is false leaves the list.
        return !component || !(component->listed = component->running && !component->resting);
    });
    // The count is fixed beforehand, so components enlisted during an update wait for the next
    // pass. Indexing is needed because such additions can move the storage.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* const component = list[i].get();
        if (component && component->running && component->started && component->type().updates)
            call(*component, &Component::update);
    }
}

void Scene::runLateUpdates() {
    const Components& list = stage->toUpdate;
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* const component = list[i].get();
        if (component && component->running && component->started && component->type().lateUpdates)
            call(*component, &Component::lateUpdate);
    }
}

void Scene::tellAll(const std::function<void(Component&)>& tell) {
    Components created;
    top().forEachComponent([&](Component& component) {
        if (component.created) created.emplace_back(&component);
    });
    for (const auto& component : created) {
        if (component) guarded([&] { tell(*component); });
    }
}

void Scene::doom(const Ref<Object>& nodeOrComponent) {
    stage->doomed.push_back(nodeOrComponent);
}

void Scene::runDestroys() {
    // Repeats until nothing is left, so what an onDestroy dooms goes in the same call.
    while (!stage->doomed.empty()) {
        for (const auto& doomed : std::exchange(stage->doomed, {})) {
            if (const auto node = doomed.as<Node>()) remove(*node);
            if (const auto component = doomed.as<Component>()) remove(*component);
        }
    }
    std::exchange(stage->remains, {}).clear();
}

void Scene::end(Component& component) {
    if (std::exchange(component.ended, true)) return;
    // As ended is already set, this turns the component off, and onDisable comes before onDestroy.
    // One that was never created gets neither.
    refresh(component);
    if (component.created) call(component, &Component::onDestroy);
}

void Scene::remove(Node& node) {
    node.doomed = true;
    if (std::exchange(node.dying, true)) return;
    const Ref<Node> handle = &node;
    // Dying makes the whole subtree count as not live, so all its components are disabled before
    // the first is ended.
    refresh(node);

    Components inside;
    node.forEachComponent([&](Component& component) { inside.emplace_back(&component); });
    for (const auto& component : inside) {
        // A parent may hand a borrowed child back as it ends, and that child lives on.
        if (component && component->owner->isInside(handle)) end(*component);
    }
    // Hooks run above may already have removed this node, in which case nothing remains to be
    // detached.
    if (!handle) return;
    stage->remains.push_back(node.detach());
    expire(node);
}

void Scene::remove(Component& component) {
    const Ref<Component> handle = &component;
    end(component);
    if (!handle) return;
    Node& node = *component.owner;
    const auto entry = std::ranges::find(node.ownComponents, &component, &std::unique_ptr<Component>::get);
    // Ownership moves to the remains before the emptied slot is erased, so the component outlives
    // its own removal.
    stage->remains.push_back(std::move(*entry));
    node.ownComponents.erase(entry);
    node.sortComponents();
    node.invalidateLayout();
    component.expire();
}

// Expires the whole subtree while its memory still waits in the remains, so references stop
// resolving before anything is freed.
void Scene::expire(Node& node) {
    for (const auto& child : node.ownChildren) expire(*child);
    for (const auto& component : node.ownComponents) component->expire();
    node.expire();
}
