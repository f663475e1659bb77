#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Callback.h"

enum class BattleType : int;

// Hands rewards over: item counts to the player, products to the desk of the board that they belong to. It shows
// nothing; the dialogs and flights that show a reward stand on it.
namespace RewardGrant {

// Grants all of the rewards or none. A gain of gems waits for the server with `forceUploadServer`; when that fails
// nothing is granted and only `failCall` runs.
void save(const std::vector<RewardData>& datas, const std::string& logtag, bool isNotify, Callback<> succCall = {},
          Callback<> failCall = {}, bool forceUploadServer = true);

// The board that a product goes to. Unless `isOnlyShow`, the units are left for that board's desk. While no board of
// the product's kind exists, the answer is that kind, under which they wait.
BattleType toDesk(int productId, int count, bool isOnlyShow = false);

}  // namespace RewardGrant
