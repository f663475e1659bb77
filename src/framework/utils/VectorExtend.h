#pragma once

#include "platform/core/Geometry.h"

// Vectors, and copies of them with some components replaced.
// clang-format off
namespace VectorExtend {

inline Vec3 V3(float x, float y, float z) { return {x, y, z}; }
inline Vec3 SetXYZ(Vec3, float x, float y, float z) { return {x, y, z}; }
inline Vec3 SetXY(Vec3 v, float x, float y) { return {x, y, v.z}; }
inline Vec3 SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 SetZ(Vec3 v, float z) { return {v.x, v.y, z}; }

inline Vec2 V2(float x, float y) { return {x, y}; }
inline Vec2 SetXY(Vec2, float x, float y) { return {x, y}; }
inline Vec2 SetX(Vec2 v, float x) { return {x, v.y}; }
inline Vec2 SetY(Vec2 v, float y) { return {v.x, y}; }

}  // namespace VectorExtend
// clang-format on
