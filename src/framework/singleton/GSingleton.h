#pragma once

#include <memory>
#include <string_view>

#include "platform/core/PerRun.h"
#include "platform/core/Ref.h"

// Something that is set up after it has been constructed.
class ISetup : public Object {
public:
    virtual void setup() = 0;

protected:
    static void setUpSingleton(ISetup& singleton, std::string_view typeName);
};

// A manager that is created on first use and lasts for the run of the game. Main thread only.
//
//   class EnergeMgr : public GSingleton<EnergeMgr> { void setup() override; ... };
template <class T>
class GSingleton : public ISetup {
public:
    static T& ins() {
        std::unique_ptr<T>& instance = *_ins;
        if (!instance) {
            // Published first, so that a set-up step may ask for its own manager, directly or through others.
            instance = std::make_unique<T>();
            setUpSingleton(*instance, fullNameOf<T>());
        }
        return *instance;
    }

private:
    static inline PerRun<std::unique_ptr<T>> _ins;
};
