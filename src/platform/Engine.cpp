#include "platform/Engine.h"

#include "platform/animation/Tween.h"
#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"

namespace {
PerRun<bool> quitting{false};
}

void Engine::frame(float seconds, const std::function<void()>& deliverResults) {
    FrameTime::advance(seconds);
    Input::deliver();
    if (deliverResults) deliverResults();
    Scene::runStarts();
    Scene::runUpdates();
    tween::advanceAll(FrameTime::delta());
    Routines::resume(Wait::Phase::AfterUpdates);
    // What was made during the frame starts now, so that it is never drawn unfilled.
    Scene::runStarts();
    Scene::runLateUpdates();
    ImmediateGui::endFrame();
    Routines::resume(Wait::Phase::EndOfFrame);
    Scene::runDestroys();
    Layout::finishPending();
}

void Engine::pause(bool paused) {
    if (paused) Input::cancelAll();
    Scene::tellAll([paused](Component& component) { component.onAppPause(paused); });
}

void Engine::focus(bool focused) {
    if (!focused) Input::cancelAll();
    Scene::tellAll([focused](Component& component) { component.onAppFocus(focused); });
}

void Engine::quit() {
    Input::cancelAll();
    ImmediateGui::shutDown();
    *quitting = true;
    Scene::tellAll([](Component& component) { component.onAppQuit(); });

    // Ending one root can bring back another, such as a singleton's; a few rounds see those off too.
    constexpr int mostRounds = 8;
    for (int round = 0; round < mostRounds; ++round) {
        for (const auto& root : Scene::top().children()) {
            if (root) root->destroyNow();
        }
        Scene::runDestroys();
    }
}

bool Engine::isQuitting() {
    return *quitting;
}
