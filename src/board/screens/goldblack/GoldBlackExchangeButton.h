#pragma once

#include <string>

#include "platform/scene/Node.h"

enum class MyItemType : int;

// Marks the gold-black shop's button while the player has more than the cheapest offer costs.
class GoldBlackExchangeButton : public Component {
public:
    void start() override;
    // For when the offers have changed, although the balance has not.
    static void refreshShown();

private:
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void Refresh() const;

    Ref<Node> FIELD(_redPoint);
};
