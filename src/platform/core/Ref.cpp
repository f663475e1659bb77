/*
 * Gives weak handles one shared Lifeline per object, created on first need. Destroying the object,
 * or expiring it earlier, clears the Lifeline's object pointer, and the last holder deletes it.
 */
#include "platform/core/Ref.h"

#include <fmt/format.h>

#include <stdexcept>

void Lifeline::release() {
    if (--holders == 0) delete this;
}

Object::~Object() {
    if (!line) return;
    line->object = nullptr;
    line->release();
}

void Object::expire() {
    lifeline()->object = nullptr;
}

Lifeline* Object::lifeline() const {
    if (!line) line = new Lifeline{const_cast<Object*>(this), 1};
    return line;
}

AnyRef::AnyRef(const Object* object, const void* typed)
    : line(object ? object->lifeline() : nullptr), address(const_cast<void*>(typed)) {
    if (line) ++line->holders;
}

void AnyRef::failEmpty(std::string_view type) const {
    throw std::runtime_error(fmt::format("{} {} was used", line ? "a destroyed" : "a missing", type));
}

void AnyRef::retarget(const Object& twin) {
    // The typed address can lie at an offset inside the object, and that same offset holds in a
    // twin of the same class.
    const auto offset = static_cast<const std::byte*>(address) - reinterpret_cast<const std::byte*>(object());
    *this = AnyRef(&twin, reinterpret_cast<const std::byte*>(&twin) + offset);
}
