#pragma once

#include <gmock/gmock.h>

#include "lab/play/HeadlessGame.h"

// A running game with its devices, its server and an empty scene. A test fails when a failure was logged during
// it, such as an exception inside a callback, that it did not announce with expectFailure().
class BareTest : public testing::Test {
protected:
    BareTest();
    ~BareTest() override;

    void SetUp() override { game.startBare(); }

    // Failures that hold this text are part of the test, and at least one must come.
    void expectFailure(std::string text) { expectedFailures.push_back(std::move(text)); }

    HeadlessGame game;

private:
    std::vector<std::string> expectedFailures;
};
