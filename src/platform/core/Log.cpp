#include "platform/core/Standard.h"
