/*
 * Registers the bar's component; its class stands wholly in the header.
 */
#include "offers/goldPig/GoldPigProgressBar.h"

COMPONENT(GoldPigProgressBar);
