#pragma once

#include "enums/MyItemType.h"

namespace GEnum {

// True for both gold currencies.
constexpr bool isGoldAllItemType(MyItemType itemType) {
    return itemType == MyItemType::Gold || itemType == MyItemType::Gold2;
}

}  // namespace GEnum
