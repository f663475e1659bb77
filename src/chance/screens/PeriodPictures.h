#pragma once

#include <initializer_list>

#include "enums/MyItemType.h"
#include "platform/core/Ref.h"

class Node;
class PicturesOutOfSight;
struct TokenPeriodColumns;

// What the panel of a card game paid with tokens shows first, set on pictures out of sight shaped like the parts of
// its screen that show them: the header's picture that its period names, where it has one, and the tokens' icon on
// each part that shows it.
void showPeriodPictures(PicturesOutOfSight& pictures, const TokenPeriodColumns* period, const Node& header,
                        MyItemType tokens, std::initializer_list<Ref<Node>> tokenParts);
