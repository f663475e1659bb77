#pragma once

#include "platform/ui/Graphic.h"

// Draws a graphic in grey, or in its colours again. A missing graphic is ignored.
namespace UIGray {

inline void SetUIGray(const Ref<Graphic>& img) {
    if (img) img->setGray(Gray::Full);
}

// The lighter grey of items.
inline void SetProductGray(const Ref<Graphic>& img) {
    if (img) img->setGray(Gray::Faded);
}

// Keeps its colours, dimmed: what becomes possible later.
inline void SetUINotYet(const Ref<Graphic>& img) {
    if (img) img->setGray(Gray::Dimmed);
}

inline void Recovery(const Ref<Graphic>& img) {
    if (img) img->setGray(Gray::None);
}

}  // namespace UIGray
