#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class Node;
class Template;
class Product;
struct ProductCreatorData;

namespace BattleUtils {

struct Merge {
    int mergeId = 0;
    bool isMergeGoldBlack = false;
};

// What the two items would become, if they merge. Buffs and card qualities are drawn anew by each call.
std::optional<Merge> canMerge(const Product& product, const Product& productOther);

// A fresh record for each generator of the item.
std::vector<std::shared_ptr<ProductCreatorData>> getProductCreatorData(int productId);
// The gems that uncover or buy the item.
int getBuyProductGems(int id);
// The seconds that one rewarded ad takes off a wait.
int getAdSpeedTime(float allTime);

// Makes the template "Battle/<name>" under the parent. Nothing when there is no such template.
Ref<Node> load(std::string_view name, const Ref<Node>& parent, std::string_view objName = {});
// Reads that template while the game has time to spare, before any other work done so, so that the first `load` of it
// need not; then hands it to `then`.
void readAhead(std::string_view name, std::function<void(const Template&)> then = {});

}  // namespace BattleUtils
