#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/core/Fields.h"
#include "platform/core/Routine.h"

class Component;
class Node;

// Makes a component class known to templates, and bindable to `Ref` fields, by its name. Write it in the class's .cpp.
#define COMPONENT(Class) [[maybe_unused]] static const bool Class##IsKnown = ComponentType::of<Class>().publish()

// Lets templates name a method of a component: `Callback<> HANDLER(infoClick);` serves `click="infoClick"`.
#define HANDLER(method) FIELD_AS(method##Handler, #method, this, &std::remove_pointer_t<decltype(this)>::method)

// What is known of a component class at run time.
struct ComponentType {
    std::string_view name;
    // Both are null for an abstract class.
    std::unique_ptr<Component> (*create)();
    const Schema& (*schema)();
    // The component as this class, or null.
    void* (*cast)(Component* component);
    bool updates;
    bool lateUpdates;

    template <class T>
    static const ComponentType& of();
    static const ComponentType* find(std::string_view name);
    bool publish() const;
};

// A piece of behaviour or looks on a node, which owns it. The constructor only gives the fields their first values.
// A cloned component gets the values of its `FIELD`s and nothing else.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    Ref<Node> node() const;
    const ComponentType& type() const { return *ownType; }
    // The name of the exact class, without namespaces.
    std::string_view className() const { return ownType->name; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    // Enabled, and on a node that is active in the hierarchy.
    bool isRunning() const { return running; }
    // Short for the same on the node.
    void setActive(bool active);
    // Removes this component alone, at the end of the frame.
    void destroyComponent();

    // Runs the first step at once. The routine ends when the node is deactivated or destroyed, and does not start
    // on an inactive one.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

    // Once, when the node is first active: inside `instantiate` or `add` if it is then. All fields are bound.
    virtual void onCreate() {}
    virtual void onEnable() {}
    // Once, before the first update; never inside `instantiate`.
    virtual void start() {}
    // Only classes that override these two are visited.
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    // After `onDisable`, for a component that was created. Handles to it and its node still work.
    virtual void onDestroy() {}

    // Every created component hears of the app's pause, focus and quit.
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onAppFocus(bool /*focused*/) {}
    virtual void onAppQuit() {}

    // The size that the component would like its node to have along an axis (0 is x), or less than 0 for none.
    virtual float preferredSize(int /*axis*/) { return -1; }
    // After a template state has assigned fields directly.
    virtual void onFieldsChanged() {}

protected:
    // The node, for the component's own use.
    Node& self() const { return *owner; }
    // A component with nothing to do for now, such as an animator that plays nothing, leaves the updates and late
    // updates of every frame until it wakes, so that the frames do not visit it.
    void restUpdates() { resting = true; }
    void wakeUpdates();

private:
    friend class Node;
    friend class Scene;

    bool FIELD(enabled, true);

    Node* owner = nullptr;
    const ComponentType* ownType = nullptr;
    bool created = false;
    bool running = false;
    bool started = false;
    bool listed = false;
    bool resting = false;
    bool ended = false;
};

template <class T>
const ComponentType& ComponentType::of() {
    static constexpr ComponentType
        type =
            [] {
                ComponentType made{nameOf<T>(), nullptr, nullptr,
                                   [](Component* component) -> void* { return dynamic_cast<T*>(component); },
                                   !requires {requires std::same_as<decltype(&T::update), void (Component::*)()>;
            },
        !requires {
        requires std::same_as<decltype(&T::lateUpdate), void (Component::*)()>;
    }
};
if constexpr (!std::is_abstract_v<T>) {
    made.create = [] { return std::unique_ptr<Component>(new T()); };
    made.schema = &Schema::of<T>;
}
return made;
}
();
return type;
}

// A handler belongs to the object that declares it: it is neither read nor copied.
template <class... Args>
struct Codec<Callback<Args...>> {
    static constexpr bool staysWithItsObject = true;
    static void read(const Json&, Callback<Args...>&) { checked::fail("a handler takes no value"); }
    static void write(Json& target, const Callback<Args...>&) { json::setNull(target); }
};

// The untyped part of `HandlerLink`.
class AnyHandlerLink : public Ref<Component> {
public:
    // Takes the name from the template being loaded, and finds the nearest enclosing component with that handler.
    void readFromTemplate(const Json& source, const FieldType& handlerType);

protected:
    const void* findHandler() const;

private:
    std::string method;
};

// A field through which a template ties an event to a `HANDLER`. Calling it does nothing when it is not tied.
template <class... Args>
struct HandlerLink : AnyHandlerLink {
    void operator()(Args... args) const {
        if (const void* handler = findHandler()) (*static_cast<const Callback<Args...>*>(handler))(args...);
    }
};

template <class... Args>
struct Codec<HandlerLink<Args...>> {
    static void read(const Json& source, HandlerLink<Args...>& link) {
        link.readFromTemplate(source, FieldType::of<Callback<Args...>>());
    }
    static void write(Json& target, const HandlerLink<Args...>&) { json::setNull(target); }
};
