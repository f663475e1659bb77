#pragma once

#include <optional>
#include <string_view>

#include "platform/render/Sprite.h"

// The pixels of a PNG, read straight into the bitmap: a large picture decodes in about two thirds of the time that a
// general loader takes, which also converts and copies it. Nothing for bytes that are no sound PNG.
std::optional<Bitmap> readPng(std::string_view file);
