#pragma once

#include <memory>

#include "platform/core/PerRun.h"
#include "platform/core/Ref.h"

namespace Velmo::Singleton {

// A plain object that is created on first use and needs no set-up step.
template <class T>
class Singleton : public Object {
public:
    static T& Instance() {
        std::unique_ptr<T>& instance = *_instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

private:
    static inline PerRun<std::unique_ptr<T>> _instance;
};

}  // namespace Velmo::Singleton
