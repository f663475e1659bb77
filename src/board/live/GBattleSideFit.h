#pragma once

#include "platform/scene/Component.h"

// Fits a board to the screen: the strip below the notch, the bottom panel above the banner, and the map between them.
class GBattleSideFit : public Component {
public:
    void onCreate() override;

private:
    void refresh();
    float leastLowered(float notch) const;

    // The picture of wall, counter and table, which moves with the strip.
    Ref<Node> FIELD(scene);
    Ref<Node> FIELD(topPanel);
    Ref<Node> FIELD(mapTrans);
    Ref<Node> FIELD(bottomPanel);
    float FIELD(bannerHeight);
    // Kept clear at the top for the screen that hosts the board.
    float FIELD(reservedTop);
    // The map's largest scale, on a screen less than twice as tall as wide and on any other.
    float FIELD(shortScale, 1);
    float FIELD(tallScale, 1);
    // How far the strip may come down to meet the map when there is room to spare.
    float FIELD(mostLowered);
    // The fixed buttons under the top bar, at the left over the strip, and the gap that the strip keeps below them.
    OptionalRef<Node> FIELD(sideButtons);
    float FIELD(sideGap);
    // How far below the strip's top edge its tallest card begins.
    float FIELD(cardsTop);

    // Where the side buttons stand below the notch.
    float sideTop = 0;
};
