/*
 * Keeps one optional amount that offer overwrites and withdraw empties, so an offer of 0 differs
 * from none.
 */
#include "offers/goldPig/GoldPig.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<std::optional<int>> onOffer;

}  // namespace

void GoldPig::offer(int gems) {
    *onOffer = gems;
}

void GoldPig::withdraw() {
    onOffer->reset();
}

std::optional<int> GoldPig::offered() {
    return *onOffer;
}
