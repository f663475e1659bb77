#pragma once

#include "enums/ProductCreatorType.h"
#include "enums/ProductState.h"

class Product;

// Questions about states and kinds that several of the board's rules ask.
namespace GBattleEnum {

constexpr bool isBubbleBehaviorType(ProductState state) {
    return state == ProductState::Bubble || state == ProductState::BubbleAd;
}

// Whether the generator is a chest.
constexpr bool isCreatorBoxBehaviorType(ProductCreatorType type) {
    return type == ProductCreatorType::Box || type == ProductCreatorType::BoxCreator ||
           type == ProductCreatorType::BoxGoldBlack;
}

// Whether that prop looks as if it would act on the dragged item.
bool propCanShowSpeedUpEff(const Product& selfProduct, int otherPropId);
bool propCanShowMergeEff(const Product& selfProduct, int otherPropId);

}  // namespace GBattleEnum
