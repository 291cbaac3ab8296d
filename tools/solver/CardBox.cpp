/*
 * Finds the upright rectangle around a card's turned picture by turning its four corners about the
 * card's position and keeping the extremes on each axis.
 */
#include "CardBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

TBounds CardBounds(const TCardBox& card, const TCardSize& size)
{
    const double radians = card.angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double halfWidth = size.width / 2;
    const double halfHeight = size.height / 2;
    // Corner offsets clockwise from top left, turned by the angle.
    const std::array<std::array<double, 2>, 4> flat = {
        {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}}};
    TBounds bounds;
    for (size_t i = 0; i < flat.size(); ++i) {
        const double x = card.x + (flat[i][0] * c - flat[i][1] * s);
        const double y = card.y + (flat[i][0] * s + flat[i][1] * c);
        // The first corner sets all four sides, since the zeros a new TBounds holds would
        // otherwise stretch the box to the origin.
        bounds.left = i == 0 ? x : std::min(bounds.left, x);
        bounds.right = i == 0 ? x : std::max(bounds.right, x);
        bounds.top = i == 0 ? y : std::min(bounds.top, y);
        bounds.bottom = i == 0 ? y : std::max(bounds.bottom, y);
    }
    return bounds;
}
