#pragma once

#include <string>

#include "platform/scene/Node.h"

// Flags; `ANY` holds them all. The game's one scene is of the kind `login`.
NAMED_ENUM(SceneTypes, login = 2, main = 4, battle = 8, ANY = 255);

// The root of a scene, and the way to its canvas.
class BaseScene : public Component {
public:
    static Ref<BaseScene> ins();
    // The node named "Canvas", which covers the screen.
    static Ref<Node> canvasTrans();
    static const std::string& SceneName();
    static bool IsScene(SceneTypes stp);

    // Matches the canvas to the screen's width, or to its height when the screen is wider than the reference.
    static void fitScene();
    static bool isMatchWidth();

    void onCreate() override;

    SceneTypes sceneType = SceneTypes::ANY;
};
