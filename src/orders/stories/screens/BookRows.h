#pragma once

#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/RecyclingList.h"

// What the two lists of the role book share: rows of a few slots, each of which shows one table row.
namespace BookRows {

// Puts the entry into the last row, or into a new one when that is full.
template <class Model>
void append(std::vector<Model>& rows, const auto& entry) {
    if (rows.empty() || std::ssize(rows.back().cfgs) == Model::COUNT_ROW_PER) rows.emplace_back();
    rows.back().cfgs.push_back(&entry);
}

template <class Holder, class Model>
void fill(RecyclingList& list, std::vector<Model> rows) {
    const auto count = static_cast<int>(rows.size());
    list.setSource({.count = count, .bind = [rows = std::move(rows)](int index, Ref<Node> row) {
                        row->get<Holder>()->UpdateViews(rows.at(index));
                    }});
}

// Draws the model's entries in the slots "item0", "item1" and so on, and hides those that are left over.
template <class Model>
void drawSlots(const Node& row, const Model& model, auto draw) {
    for (int i = 0; i < row.childCount(); ++i) {
        const Ref<Node> slot = row.at(fmt::format("item{}", i));
        slot->setActive(i < std::ssize(model.cfgs));
        if (slot->isActive()) draw(slot, *model.cfgs[i]);
    }
}

}  // namespace BookRows
