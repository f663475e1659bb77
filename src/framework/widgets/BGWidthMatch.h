#pragma once

#include <vector>

#include "platform/scene/Node.h"

// Enlarges a background drawn for 9:16 until it covers a taller screen.
class BGWidthMatchFull : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

protected:
    virtual void stretchBy(float factor);

private:
    void fit();

    float appliedFactor = 1;
};

// Stretches it upwards only. `restoreChilds`, and the child "ReselectParent", keep their shape.
class BGWidthMatchHeight : public BGWidthMatchFull {
    void stretchBy(float factor) override;

    std::vector<Ref<Node>> FIELD(restoreChilds);
};
