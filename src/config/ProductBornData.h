#pragma once

#include "enums/ProductState.h"

// What an item is born as. A rare birth gets an effect of its own.
struct ProductBornData {
    int id = 0;
    ProductState state = ProductState::Open;
    bool isRare = false;

    bool operator==(const ProductBornData&) const = default;
};
