/*
 * Feeds the rows of a store tab to a recycling list and picks the pattern node for each. The
 * choice goes from the model's type and gift type to a name, and from the name to an index into
 * the patterns, so the nodes' names must match those given here.
 */
#include "economy/store/screens/StoreScroll.h"

#include "config/rows/StoreRows.h"
#include "economy/store/screens/StoreItemBase.h"
#include "platform/scene/Node.h"
#include "platform/ui/RecyclingList.h"

COMPONENT(StoreScroll);

namespace {

std::string_view patternName(const StoreModel& model) {
    // Energy is settled before cfgList is read. Any other model needs at least one row, as at(0)
    // throws on an empty list.
    if (model.type == StoreType::Energy) return "CellEnergy";
    switch (model.cfgList.at(0)->giftType) {
        using enum IapGiftType;
        case AdFree: return "CellAds";
        case SelfChoose: return "CellGiftChoose";
        case GoldPass: return "CellGiftPass";
        case StoreGift:
        case AutoPop:
        case DiscountTurnTable:
        case CreatorGift:
        case WeeklyCard:
        case SuperWeeklyCard:
        case WishingGift: return "CellGift";
        // A gift type that is not listed above is shown with the general pattern.
        default: return "Cell";
    }
}

}  // namespace

void StoreScroll::init(std::vector<StoreModel> data) {
    Data = std::move(data);
    self().get<RecyclingList>()->setSource({
        .count = static_cast<int>(Data.size()),
        .bind = {this, [this](int index, Ref<Node> cell) { cell->get<StoreItemBase>()->show(Data.at(index)); }},
        .patternOf = [this](int index) { return patternOf(index); },
    });
}

Ref<Node> StoreScroll::patternFor(const StoreModel& model) const {
    const int pattern = patternIndex(model);
    // An index equal to the number of patterns means that none has the name, which gives null
    // here.
    return pattern < static_cast<int>(patterns.size()) ? patterns[pattern] : nullptr;
}

int StoreScroll::patternOf(int index) const {
    return patternIndex(Data.at(index));
}

int StoreScroll::patternIndex(const StoreModel& model) const {
    const std::string_view name = patternName(model);
    const auto pattern = std::ranges::find_if(patterns, [name](const Ref<Node>& node) { return node->name() == name; });
    return static_cast<int>(pattern - patterns.begin());
}
