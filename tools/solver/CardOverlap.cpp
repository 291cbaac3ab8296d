/*
 * Decides whether two turned cards touch, and measures the box around a card's picture. For the
 * overlap test both cards become corner sets around their own centres, shrunk by the inset, and
 * their positions enter only as an offset. The corners are projected onto the edge normals of each
 * card in turn, and one axis with a gap proves the cards apart. The bounds use the same corners
 * without the inset.
 */
#include "CardOverlap.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using TCorners = std::array<std::array<double, 2>, 4>;

// Corner offsets clockwise from top left, turned by the angle.
TCorners Corners(double halfWidth, double halfHeight, double angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const std::array<std::array<double, 2>, 4> flat = {
        {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}}};
    TCorners turned{};
    for (int i = 0; i < 4; ++i) {
        turned[i] = {flat[i][0] * c - flat[i][1] * s, flat[i][0] * s + flat[i][1] * c};
    }
    return turned;
}

void Project(const TCorners& corners, double axisX, double axisY, double& low, double& high)
{
    low = high = corners[0][0] * axisX + corners[0][1] * axisY;
    for (int i = 1; i < 4; ++i) {
        const double d = corners[i][0] * axisX + corners[i][1] * axisY;
        low = std::min(low, d);
        high = std::max(high, d);
    }
}

// Apart on one of this polygon's edge normals? offset = own position - other position.
bool SeparatedOnEdgesOf(const TCorners& own, const TCorners& a, const TCorners& b, double offsetX, double offsetY)
{
    // Rounding of sines and cosines must not turn an exact touch into a gap.
    constexpr double tolerance = 1e-6;
    for (int i = 0; i < 4; ++i) {
        const auto& current = own[i];
        const auto& previous = own[(i + 3) % 4];
        // The normal keeps the edge's length, so projections and gaps come out multiplied by it;
        // the tolerance is scaled to match.
        const double axisX = -(current[1] - previous[1]);
        const double axisY = current[0] - previous[0];
        double minA, maxA, minB, maxB;
        Project(a, axisX, axisY, minA, maxA);
        Project(b, axisX, axisY, minB, maxB);
        // Shifts a's span relative to b's. For upright cards with half width 48, an offset of 96
        // along x gives -48 + 96 - 48 = 0, a touch, while 97 leaves a gap of 1.
        const double h = offsetX * axisX + offsetY * axisY;
        const double scale = std::hypot(axisX, axisY);
        if (minA + h - maxB > tolerance * scale || minB - (maxA + h) > tolerance * scale) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CardsOverlap(const TCardBox& a, const TCardBox& b, const TCardSize& size)
{
    const double halfWidth = size.width / 2 - size.inset;
    const double halfHeight = size.height / 2 - size.inset;
    const TCorners cornersA = Corners(halfWidth, halfHeight, a.angle);
    const TCorners cornersB = Corners(halfWidth, halfHeight, b.angle);
    // Truncation goes towards zero, so 10.9 and 10.2 both count as 10.
    const double offsetX = std::trunc(a.x) - std::trunc(b.x);
    const double offsetY = std::trunc(a.y) - std::trunc(b.y);
    // Cards at different angles may show a gap only along one card's normals, so both sets are
    // tried.
    return !SeparatedOnEdgesOf(cornersA, cornersA, cornersB, offsetX, offsetY) &&
           !SeparatedOnEdgesOf(cornersB, cornersA, cornersB, offsetX, offsetY);
}

TBounds CardBounds(const TCardBox& card, const TCardSize& size)
{
    const TCorners corners = Corners(size.width / 2, size.height / 2, card.angle);
    TBounds bounds{card.x, card.y, card.x, card.y};
    bounds.left = bounds.right = card.x + corners[0][0];
    bounds.top = bounds.bottom = card.y + corners[0][1];
    for (const auto& corner : corners) {
        bounds.left = std::min(bounds.left, card.x + corner[0]);
        bounds.right = std::max(bounds.right, card.x + corner[0]);
        bounds.top = std::min(bounds.top, card.y + corner[1]);
        bounds.bottom = std::max(bounds.bottom, card.y + corner[1]);
    }
    return bounds;
}
