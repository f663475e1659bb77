#include "offers/weeklycard/screens/UIWeeklyCardButton.h"

COMPONENT(UIWeeklyCardButton);
