/*
 * Evaluates Bézier curves in Bernstein form and samples them at even steps of `t`, which are not
 * even distances along the curve. Each `CreatorBy` makes its control points absolute and calls
 * `Creator`.
 */
#include "framework/utils/MBezier.h"

namespace MBezier {
namespace {

std::vector<Vec3> sample(int vertexCount, auto pointAt) {
    const int segments = std::max(vertexCount, 1);
    std::vector<Vec3> points;
    // Both ends are included, so 4 segments give 5 points, and the last `t` is exactly 1.
    for (int i = 0; i <= segments; ++i) points.push_back(pointAt(static_cast<float>(i) / segments));
    return points;
}

}  // namespace

Vec3 GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    // The weights add up to 1; halfway they are 1/4, 1/2 and 1/4.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vec3 GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

std::vector<Vec3> Creator(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount) {
    return sample(vertexCount, [&](float t) { return GetPoint(t, p0, p1, p2); });
}

std::vector<Vec3> Creator(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount) {
    return sample(vertexCount, [&](float t) { return GetPoint(t, p0, p1, p2, p3); });
}

std::vector<Vec3> CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount) {
    // Only the control point is relative; the end `p2` is already absolute.
    return Creator(p0, p0 + p1, p2, vertexCount);
}

std::vector<Vec3> CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount) {
    return Creator(p0, p0 + p1, p0 + p2, p3, vertexCount);
}

}  // namespace MBezier
