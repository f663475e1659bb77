/*
 * Holds the scene's root and canvas, tells its kind from its name and fits the canvas to the
 * screen.
 */
#include "shell/ui/BaseScene.h"

#include "framework/time/GTimeServer.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"

namespace {
PerRun<Ref<BaseScene>> root;
PerRun<Ref<Node>> canvas;
}  // namespace

Ref<BaseScene> BaseScene::ins() {
    return *root;
}

Ref<Node> BaseScene::canvasTrans() {
    if (!*canvas) *canvas = Scene::find("Canvas");
    return *canvas;
}

const std::string& BaseScene::SceneName() {
    return Scene::name();
}

bool BaseScene::IsScene(SceneTypes stp) {
    // An unknown name counts as `login`, 2, which `ANY` holds and `main`, 4, does not.
    const int kind = static_cast<int>(parseEnum<SceneTypes>(SceneName(), true).value_or(SceneTypes::login));
    return (static_cast<int>(stp) & kind) == kind;
}

void BaseScene::fitScene() {
    const Vec2 screen = Viewport::size();
    constexpr Vec2 reference = Viewport::referenceSize;
    // Compares the aspect ratios without dividing: were the reference 1000 by 2000, a screen of
    // 900 by 2000 would match the width.
    Viewport::setMatchWidth(screen.x * reference.y <= reference.x * screen.y);
}

bool BaseScene::isMatchWidth() {
    return Viewport::matchesWidth();
}

void BaseScene::onCreate() {
    Random::shared().seed(static_cast<uint32_t>(GTimeServer::GetLocalTimeStamp()));
    *root = this;
    fitScene();
}
