#pragma once

#include "platform/scene/Component.h"

NAMED_ENUM(RotateSpace, World, Self);

// Turns its node for ever.
class ActionCircle : public Component {
public:
    // On a flat screen the two differ only under a mirrored parent.
    RotateSpace FIELD(m_RotateSpace, RotateSpace::World);
    // Degrees a second, anticlockwise.
    float FIELD(m_RotateSpeed, 15);

    void update() override;
};
