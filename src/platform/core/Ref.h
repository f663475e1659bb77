#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/core/TypeName.h"

class Object;

// What is left of an object for as long as handles to it exist.
struct Lifeline {
    Object* object;
    int holders;

    // Out of line: inlined into every handle's destructor, the delete looks to the optimiser like a use after free.
    void release();
};

// The base of everything that a `Ref` can point to and a `Callback` can be owned by. Main thread only.
class Object {
public:
    Object() = default;
    // A copy is another object: handles stay with the original.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

protected:
    // Empties every handle now, ahead of the destructor.
    void expire();

private:
    friend class AnyRef;
    Lifeline* lifeline() const;

    mutable Lifeline* line = nullptr;
};

// The part of `Ref` that does not depend on the type.
class AnyRef {
public:
    AnyRef() = default;
    AnyRef(const Object* object, const void* typed);
    AnyRef(const AnyRef& other) : line(other.line), address(other.address) {
        if (line) ++line->holders;
    }
    AnyRef(AnyRef&& other) noexcept
        : line(std::exchange(other.line, nullptr)), address(std::exchange(other.address, nullptr)) {}
    AnyRef& operator=(AnyRef other) noexcept {
        std::swap(line, other.line);
        std::swap(address, other.address);
        return *this;
    }
    ~AnyRef() {
        if (line) line->release();
    }

    Object* object() const { return line ? line->object : nullptr; }
    explicit operator bool() const { return line && line->object; }
    // True for a handle whose object is gone, as opposed to one that never had any.
    bool expired() const { return line && !line->object; }
    // Equal for all handles made from one object, also after its end.
    const void* identity() const { return line; }
    // Points the handle at another object of the very same class.
    void retarget(const Object& twin);

protected:
    [[noreturn]] void failEmpty(std::string_view type) const;

    Lifeline* line = nullptr;
    void* address = nullptr;
};

// A weak handle: it reads as empty once its object is destroyed, and throws when used then.
template <class T>
class Ref : public AnyRef {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* object) : AnyRef(object, static_cast<T*>(object)) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : AnyRef(other) {
        address = const_cast<std::remove_const_t<T>*>(static_cast<T*>(other.get()));
    }

    T* get() const { return line && line->object ? static_cast<T*>(address) : nullptr; }
    T* operator->() const {
        if (!line || !line->object) failEmpty(nameOf<T>());
        return static_cast<T*>(address);
    }
    T& operator*() const { return *operator->(); }

    // The same object as another type, or nothing when it is not one.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(object());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return object() == other.object();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return !object(); }
};

template <class T>
Ref(T*) -> Ref<T>;
