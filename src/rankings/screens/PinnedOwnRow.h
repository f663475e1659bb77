#pragma once

#include "platform/core/Ref.h"

class Node;
class RecyclingList;

namespace PinnedOwnRow {

// The player's row pinned over the foot of the standings shows only while the player's own row of the list is not
// wholly in view above it, so that the player never sees the row twice. `ownIndex` below 0: the list has none.
void follow(const RecyclingList& list, int ownIndex, Node& pinned);

}  // namespace PinnedOwnRow
