#pragma once

#include "home/startup/LoginScene.h"
#include "platform/scene/Input.h"
#include "platform/scene/Template.h"
#include "shell/ui/BaseScene.h"
#include "support/BareTest.h"

// An empty stage on which screens can open: the canvas, the bundles, the scheduler and the sound.
class StageTest : public BareTest {
protected:
    void SetUp() override {
        game.startBare();
        setStage();
    }

    void restart(double secondsAway = 0) {
        game.restart(secondsAway);
        setStage();
    }

    // Puts the elements on the canvas and returns the first of them.
    static Ref<Node> place(const std::string& elements) {
        return Template::parse("<Screen name='Test'>" + elements + "</Screen>")
            ->instantiate(BaseScene::canvasTrans())
            ->child(0);
    }

    // Takes two frames.
    void tapAt(Vec2 point) {
        Input::press(point);
        game.frames();
        Input::release(point);
        game.frames();
    }

private:
    void setStage() {
        constexpr int framesBeforeButtonsWork = 10;
        buildEmptyScene();
        game.frames(framesBeforeButtonsWork);
    }
};
