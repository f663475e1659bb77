/*
 * Registers the component, whose methods are all defined in its header.
 */
#include "offers/choose/ProductChooseBox.h"

COMPONENT(ProductChooseBox);
