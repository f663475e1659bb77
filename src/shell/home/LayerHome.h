#pragma once

#include "shell/ui/BaseLayer.h"

// The home screen.
class LayerHome : public BaseLayer {};
