#pragma once

#include "platform/core/PerRun.h"
#include "platform/scene/Node.h"

namespace Velmo::Singleton {

// The part of `MonoSingleton` that does not depend on the class.
class MonoSingletonBase : public Component {
public:
    static constexpr const char* ROOT_NAME = "SingletonRoot";

    // The node that gathers the singletons; it is made when there is none.
    static Ref<Node> Root();

    // Runs once, on the component that becomes the instance.
    virtual void Init() {}
    void Dispose() { self().destroy(); }

protected:
    void claim(Ref<MonoSingletonBase>& instance);
};

// A manager that needs frames, routines or the app's hooks, and so is a component. It is created on first use, and
// anew after it has been destroyed. Start-up work goes into `Init`; an override of `onDestroy` calls this one.
template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    static T& Instance() {
        if (!*_instance) *_instance = Node::create(std::string(nameOf<T>()), Root())->template add<T>();
        return static_cast<T&>(**_instance);
    }

    void onCreate() final { claim(*_instance); }
    void onDestroy() override {
        if (*_instance == this) *_instance = nullptr;
    }

private:
    static inline PerRun<Ref<MonoSingletonBase>> _instance;
};

}  // namespace Velmo::Singleton
