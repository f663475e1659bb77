#pragma once

#include "platform/Host.h"

class LocalServer;
struct Settings;

// One run of the game, on whatever devices it is given. A new App has an empty scene; destroying it quits in good
// order and forgets all game state, so that another can start in the same process.
class App {
public:
    // With a local server the game talks to that one, whatever the settings name.
    App(const Host::Devices& devices, Settings settings, const LocalServer* localServer);
    ~App();

    // Fills the scene with the game.
    void openGame();

    void frame(float seconds);

    // Sends the game to the background, or brings it back.
    void setPaused(bool paused);
    void setFocused(bool focused);

private:
    Host host;
    bool isPaused = false;
    bool isFocused = true;
};
