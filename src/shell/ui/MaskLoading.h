#pragma once

#include "platform/core/Callback.h"

// The curtain behind which one main layer replaces another.
namespace MaskLoading {

// Makes it, the first time.
void initCheck();
// Fades in, calls `halfCall` while nothing else can be seen, and fades out. A new call replaces a running one.
void showAndHide(float halfTime, Callback<> halfCall, Callback<> endCall = {});
bool isShowing();

}  // namespace MaskLoading
