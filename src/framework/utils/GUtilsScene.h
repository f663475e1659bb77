#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

class Image;
class Text;

// The part of the toolbox that works on the scene.
namespace GUtils {

// Counts down on the text as `exStr` and "hh:mm:ss", then runs the action. The countdown dies with the text.
// With no time left it hides the text, runs the action a moment later and returns no tween.
Tween CDTimer(const Ref<Text>& timerTxt, int64_t sec, Callback<> action = {}, std::string exStr = {});
// The same, up to a local time stamp.
Tween CDTimerByTimeStamp(const Ref<Text>& timerTxt, int64_t timeStamp, Callback<> action = {}, std::string exStr = {});
// The same on an image's fill amount, which is full at `totalSec`. The image is never hidden.
Tween CDTimerForImage(const Ref<Image>& image, int64_t sec, int64_t totalSec, Callback<> action = {});

// The active node of that name, or a new root.
Ref<Node> GetDontDestroyObject(std::string_view goName);

// The one component of the class, on a node of its name.
template <class T>
Ref<T> GetDontDestroyObjectWithMono() {
    return GetDontDestroyObject(fullNameOf<T>())->template getOrAdd<T>();
}

}  // namespace GUtils
