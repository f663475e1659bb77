#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Ref.h"

// Declares a member that is known by name: to JSON, to templates, to cloning and to the content check.
//
//   struct cfbt_product : ICommonUnlockConfig {
//       int FIELD(id);
//       bool FIELD(isLock, true);                // with a first value
//       std::string FIELD_AS(items, "_items");   // under another key
//   };
//
// The class needs a default constructor that does nothing else of note: its fields are found by running it once.
// Build such a record with named initialisers or a constructor, not by position.
#define FIELD(name, ...) FIELD_AS(name, #name, __VA_ARGS__)
#define FIELD_AS(name, key, ...)                 \
    name{__VA_ARGS__};                           \
    [[no_unique_address]] FieldMark name##Mark { \
        key, name                                \
    }

class Schema;

// What can be done with a field without knowing its type.
struct FieldType {
    // Is told of each handle inside a field, with the name of the class that it points to.
    struct RefVisitor {
        virtual void visit(AnyRef& handle, std::string_view targetClass) = 0;
    };

    void (*read)(const Json& source, void* field);
    void (*write)(Json& target, const void* field);
    void (*copy)(void* field, const void* source);
    void (*visitRefs)(void* field, RefVisitor& visitor);
    // A handle that its template must bind.
    bool isNeededRef;
    bool isRef;
    bool isList;

    template <class T>
    static const FieldType& of();
};

struct FieldInfo {
    std::string_view name;
    const FieldType* type;
    std::ptrdiff_t offset;

    void* in(void* record) const { return static_cast<std::byte*>(record) + offset; }
    const void* in(const void* record) const { return static_cast<const std::byte*>(record) + offset; }

    template <class T>
    bool is() const {
        return type == &FieldType::of<T>();
    }
};

// The named fields of a class, those of its bases first.
class Schema {
public:
    template <class T>
    static const Schema& of() {
        static const Schema schema = discover(sizeof(T), [] { return std::shared_ptr<void>(new T()); });
        return schema;
    }

    const std::vector<FieldInfo>& fields() const { return list; }
    const FieldInfo* find(std::string_view name) const;

    // Members that are absent keep their values, and unknown ones are passed over. An exact name wins over one
    // that differs in case. A failure names the member.
    void read(const Json& source, void* record) const;
    void write(Json& target, const void* record) const;
    void copy(void* record, const void* source) const;
    void visitRefs(void* record, FieldType::RefVisitor& visitor) const;

    // While one of these exists, reading notes the members that no field takes.
    class UnknownMembers {
    public:
        UnknownMembers();
        ~UnknownMembers();
        std::vector<std::string> names;

    private:
        UnknownMembers* outer;
    };

private:
    static Schema discover(size_t size, std::shared_ptr<void> (*construct)());

    std::vector<FieldInfo> list;
};

// Follows each named field and takes no room. It reports the field while a schema is being discovered.
class FieldMark {
public:
    template <class T>
    FieldMark(const char* name, const T& field) {
        if (discovering) report(name, &field, sizeof field, FieldType::of<T>());
    }
    bool operator==(const FieldMark&) const { return true; }

private:
    friend class Schema;
    static void report(const char* name, const void* address, size_t size, const FieldType& type);

    static inline thread_local constinit bool discovering = false;
};

// Any class without a codec of its own is a record: an object with one member for each named field.
template <class T>
struct Codec {
    static constexpr bool isRecord = true;
    static void read(const Json& source, T& record) { Schema::of<T>().read(source, &record); }
    static void write(Json& target, const T& record) { Schema::of<T>().write(target, &record); }
};

// Reads a handle from the name that the template being loaded gives its target.
void readTemplateLink(const Json& source, AnyRef& handle, std::string_view targetClass);

template <class T>
struct Codec<Ref<T>> {
    static void read(const Json& source, Ref<T>& handle) { readTemplateLink(source, handle, nameOf<T>()); }
    static void write(Json& target, const Ref<T>&) { json::setNull(target); }
};

// A handle field that a template may leave unbound.
template <class T>
struct OptionalRef : Ref<T> {
    using Ref<T>::Ref;
    OptionalRef(const Ref<T>& handle) : Ref<T>(handle) {}
};

template <class T>
struct Codec<OptionalRef<T>> : Codec<Ref<T>> {};

namespace field_detail {

template <class T>
constexpr bool isVector = false;
template <class T>
constexpr bool isVector<std::vector<T>> = true;

template <class T>
constexpr bool isPlainRef = false;
template <class T>
constexpr bool isPlainRef<Ref<T>> = true;

template <class T>
void visitRefs(T& value, FieldType::RefVisitor& visitor) {
    if constexpr (std::is_base_of_v<AnyRef, T>) {
        visitor.visit(value, nameOf<typename T::Target>());
    } else if constexpr (isVector<T>) {
        if constexpr (std::is_class_v<typename T::value_type>) {
            for (auto& element : value) visitRefs(element, visitor);
        }
    } else if constexpr (requires { Codec<T>::isRecord; }) {
        Schema::of<T>().visitRefs(&value, visitor);
    }
}

template <class T>
struct Operations {
    static void read(const Json& source, void* field) { Codec<T>::read(source, *static_cast<T*>(field)); }
    static void write(Json& target, const void* field) { Codec<T>::write(target, *static_cast<const T*>(field)); }
    static void copy(void* field, const void* source) {
        if constexpr (!requires { Codec<T>::staysWithItsObject; }) {
            *static_cast<T*>(field) = *static_cast<const T*>(source);
        }
    }
    static void visit(void* field, FieldType::RefVisitor& visitor) { visitRefs(*static_cast<T*>(field), visitor); }

    static constexpr FieldType type{read, write, copy, visit, isPlainRef<T>, std::is_base_of_v<AnyRef, T>, isVector<T>};
};

}  // namespace field_detail

template <class T>
const FieldType& FieldType::of() {
    return field_detail::Operations<T>::type;
}
