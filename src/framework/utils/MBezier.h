#pragma once

#include <vector>

#include "platform/core/Geometry.h"

// Quadratic and cubic Bézier curves, sampled into `vertexCount` segments.
namespace MBezier {

Vec3 GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2);
Vec3 GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

std::vector<Vec3> Creator(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount);
std::vector<Vec3> Creator(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount);
// The same, with the control points given relative to the start.
std::vector<Vec3> CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount);
std::vector<Vec3> CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount);

}  // namespace MBezier
