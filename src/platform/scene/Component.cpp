/*
 * Keeps the table of component classes by name, which `COMPONENT` fills through `publish` during
 * static initialisation, and carries out what a `Component` asks of its node, the scene and the
 * routines.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"

namespace {

// Made on first use, since a `COMPONENT` static in another source file may publish before the
// statics of this one are initialised.
std::unordered_map<std::string_view, const ComponentType*>& publishedTypes() {
    static std::unordered_map<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

const ComponentType* ComponentType::find(std::string_view name) {
    const auto found = publishedTypes().find(name);
    return found == publishedTypes().end() ? nullptr : found->second;
}

// The first class of a name keeps it: a second gives false and leaves the table as it was.
bool ComponentType::publish() const {
    return publishedTypes().emplace(name, this).second;
}

Ref<Node> Component::node() const {
    return owner;
}

void Component::setEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    Scene::refresh(*this);
    if (owner->group == this) owner->invalidateLayout();
    Scene::touch();
}

// Clears the flag as it reads it, so that waking twice enlists once.
void Component::wakeUpdates() {
    if (std::exchange(resting, false)) Scene::enlist(*this);
}

void Component::setActive(bool active) {
    node()->setActive(active);
}

void Component::destroyComponent() {
    Scene::doom(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (owner && owner->isActiveInHierarchy()) return Routines::start(this, std::move(routine));
    Log::warning("A routine of {} was not started: its node is inactive", className());
    return {};
}

void Component::stopAllRoutines() {
    Routines::stopAllOf(this);
}

const void* AnyHandlerLink::findHandler() const {
    Component* const target = get();
    // The cast to `void*` gives the start of the whole object, whatever base `target` points at.
    return target ? target->type().schema().find(method)->in(dynamic_cast<void*>(target)) : nullptr;
}

COMPONENT(Component);
