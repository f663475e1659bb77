#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

// Gives back a texture that was drawn into. SDL's GL renderers keep a frame buffer for each size of texture ever drawn
// into, and the buffer holds the last texture of its size until another of that size is drawn into: a texture given
// back is otherwise still held by the driver, and every size that the game ever drew into keeps a whole picture. It is
// therefore taken off its frame buffer first.
struct TargetRelease {
    SDL_Renderer* renderer = nullptr;
    void operator()(SDL_Texture* texture) const;
};

using TargetTexture = std::unique_ptr<SDL_Texture, TargetRelease>;

// A texture to draw into; null when the renderer cannot make one.
TargetTexture makeTargetTexture(SDL_Renderer* renderer, int width, int height);
// How many such textures were made so far.
int64_t targetTexturesMade();

// Copies what the screen shows into a texture of the screen's size that can be drawn into, on the graphics card, where
// the renderer draws through OpenGL: reading the screen back and sending it to the card again costs several times as
// much. False, having copied nothing, where it cannot.
bool copyScreenInto(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height);
// The same, only in those parts of the screen, each at its place in the texture.
bool copyScreenPartsInto(SDL_Renderer* renderer, SDL_Texture* texture, int height, std::span<const SDL_Rect> parts);
// Copies a pixel of the screen so, so that what the driver makes for such a copy the first time, which takes it a
// good part of a frame's time or several, is made now; whether the screen can be copied so.
bool prepareScreenCopies(SDL_Renderer* renderer);
// Has the driver begin drawing all that it was given so far, while the game goes on: SDL holds its calls back until
// it is flushed, and Mesa's rasterisers hold back what they were given until they draw into another frame buffer, read
// one back or are flushed, so that what is drawn between frames would otherwise wait for the next frame, and be drawn
// in its time.
void drawNow(SDL_Renderer* renderer);
