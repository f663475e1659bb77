#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/RewardData.h"
#include "platform/animation/Tween.h"
#include "platform/core/Callback.h"
#include "platform/core/Ref.h"

class Node;
class Text;
struct cfbt_reward;
struct cfbt_stores;

// What the gift dialogs, the generator gift's dialog and the store's gift entries show alike.
namespace GiftPopParts {

// The template of a reward's cell in the plain gift dialog.
inline const std::string rewardCell = "Prefabs/GiftPopItemCell";

// The reward row's shop list with one of a product added when it is not 0. The row stays as the table has it, since
// every other grant of it shares it: the addition belongs to whoever shows or takes this list.
std::vector<RewardData> rewardsWith(const cfbt_reward& reward, int productId);

// Reward cells in `content`, one per entry, made from the gift dialogs' cell; the old ones go first.
void showRewardCells(const Ref<Node>& content, const std::vector<RewardData>& rewards, std::vector<Ref<Node>>& cells);

// The discount's group shows only for a discount, its text "{0}%", set into a language text when a key is given.
void showDiscount(const Ref<Text>& text, const cfbt_stores& store, std::string_view languageKey = {});

// Counts down to a local stamp on the text as the game's countdowns do, hours, minutes and seconds, but from two days
// on in whole days and hours; at zero the text hides and `action` runs.
Tween countdownTo(const Ref<Text>& text, int64_t timeStamp, Callback<> action = {});
// The words of that countdown for the seconds left.
std::string leftText(int64_t seconds);

}  // namespace GiftPopParts
