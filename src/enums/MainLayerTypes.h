#pragma once

#include "platform/core/Enum.h"

// The kinds of main layer, as flags; `ANY` holds them all.
NAMED_ENUM(MainLayerTypes, Login = 2, Home = 4, Battle = 8, ANY = 255);
