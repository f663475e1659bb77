#pragma once

// The base of records that are tested for presence. An object is always present; only a pointer to one can be empty.
struct NullCheckable {
    explicit operator bool() const { return true; }
};
