#pragma once

// Builds the game's one scene, whose start leads through the loading steps to the main board.
void buildLoginScene();

// Whether loading is over, and the main board has been shown and takes input.
bool hasEnteredGame();

// Builds only what a screen needs: the canvas, the bundles, the scheduler and the sound. Nothing loads or opens.
void buildEmptyScene();
