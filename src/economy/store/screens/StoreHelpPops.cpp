/*
 * Registers two dialogs that have no behaviour of their own.
 */
#include "economy/store/screens/StoreHelpPops.h"

COMPONENT(StoreGiftChooseTip);
COMPONENT(StoreExchangeHelp);
