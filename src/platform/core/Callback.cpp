/*
 * Shares one target among the copies of a callback by a plain, not atomic, count of holders; the
 * last holder deletes it.
 */
#include "platform/core/Callback.h"

AnyCallback::AnyCallback(const AnyCallback& other) : target(other.target) {
    if (target) ++target->holders;
}

AnyCallback::AnyCallback(AnyCallback&& other) noexcept : target(std::exchange(other.target, nullptr)) {}

AnyCallback& AnyCallback::operator=(AnyCallback other) noexcept {
    // The old target leaves with the by-value parameter, whose destructor gives up its hold.
    std::swap(target, other.target);
    return *this;
}

AnyCallback::~AnyCallback() {
    if (target && --target->holders == 0) delete target;
}

bool AnyCallback::operator==(const AnyCallback& other) const {
    if (target == other.target) return true;
    if (!target || !other.target || !target->hasMethod || !other.target->hasMethod) return false;
    // Bytes beyond a shorter method pointer stay zero, so whole buffers compare.
    return target->owner.identity() == other.target->owner.identity() &&
           std::memcmp(target->method, other.target->method, sizeof target->method) == 0;
}
