#pragma once

#include "platform/scene/Node.h"

class ActionFade;

// The dark sheet behind a dialog, which takes every tap that misses it.
class MaskPop : public Component {
public:
    static Ref<MaskPop> create(const Ref<Node>& pa);
    // Fades out and is destroyed.
    void close(float time);

private:
    Ref<ActionFade> FIELD(actFade);
};
