/*
 * Tests whether two convex shapes overlap by looking for an axis that separates their projections.
 * A polygon holds two sets of corners: the ones at angle 0, and the turned ones that Collide
 * reads. SetAngle rebuilds the turned set from the first, while Rotate turns the turned set
 * further. The position stays out of the corners and enters Collide as a shift, so moving a
 * polygon rewrites no corner.
 */
#include "game/play/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

void TurnCorners(const std::vector<float>& fromX, const std::vector<float>& fromY, float degrees,
                 std::vector<float>& toX, std::vector<float>& toY)
{
    const float c = std::cos(degrees * DegreesToRadians);
    const float s = std::sin(degrees * DegreesToRadians);
    // Rotate passes the same vectors as source and target, so the corners are copied first.
    // Otherwise turning (1, 0) by 90 degrees would store x = 0 and then compute y from that 0
    // instead of from 1.
    const std::vector<float> sourceX = fromX;
    const std::vector<float> sourceY = fromY;
    toX.resize(sourceX.size());
    toY.resize(sourceY.size());
    for (size_t i = 0; i < sourceX.size(); ++i)
    {
        toX[i] = sourceX[i] * c - sourceY[i] * s;
        toY[i] = sourceX[i] * s + sourceY[i] * c;
    }
}

// The perpendicular of the edge that ends at corner i (the edge from the previous corner, wrapping).
TMyVector EdgeNormal(const std::vector<float>& xs, const std::vector<float>& ys, size_t i)
{
    // With four corners, i = 0 takes corner 3 as its predecessor, which closes the outline. The
    // normal keeps the edge's length, which stretches both projections alike and leaves the
    // overlap test unchanged.
    const size_t previous = i == 0 ? xs.size() - 1 : i - 1;
    const TMyVector edge(xs[i] - xs[previous], ys[i] - ys[previous]);
    return TMyVector(-edge.y, edge.x);
}
} // namespace

void TMyVector::DivEq(float s)
{
    x /= s;
    y /= s;
}

void TMyVector::MulEq(float s)
{
    x *= s;
    y *= s;
}

void TMyVector::AddEq(const TMyVector& other)
{
    x += other.x;
    y += other.y;
}

void TMyVector::MinEq(const TMyVector& other)
{
    x -= other.x;
    y -= other.y;
}

float TMyVector::CrossProduct(const TMyVector& other) const
{
    return x * other.y - y * other.x;
}

float TMyVector::Dot(const TMyVector& other) const
{
    return x * other.x + y * other.y;
}

TMyVector TMyVector::Mul(float s) const
{
    return TMyVector(x * s, y * s);
}

TMyVector TMyVector::Div(float s) const
{
    return TMyVector(x / s, y / s);
}

TMyVector TMyVector::Add(const TMyVector& other) const
{
    return TMyVector(x + other.x, y + other.y);
}

TMyVector TMyVector::Sub(const TMyVector& other) const
{
    return TMyVector(x - other.x, y - other.y);
}

float TMyVector::Leng() const
{
    return std::sqrt(x * x + y * y);
}

int TMyVector::Intersect(float minA, float maxA, float minB, float maxB)
{
    // [0, 2] and [2, 5] give differences of -5 and 0; neither is above 0, so they overlap.
    return (minA - maxB > 0 || minB - maxA > 0) ? 0 : 1;
}

float TMyVector::IntervalMin(const std::vector<float>& xs, const std::vector<float>& ys) const
{
    float result = std::numeric_limits<float>::max();
    for (size_t i = 0; i < xs.size(); ++i)
        result = std::min(result, Dot(TMyVector(xs[i], ys[i])));
    return result;
}

float TMyVector::IntervalMax(const std::vector<float>& xs, const std::vector<float>& ys) const
{
    // Starts from lowest(), not min(), which is the smallest positive float and would hide
    // projections that are all negative.
    float result = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < xs.size(); ++i)
        result = std::max(result, Dot(TMyVector(xs[i], ys[i])));
    return result;
}

std::shared_ptr<TPolygon> TPolygon::CreateByVectorList(const std::vector<TMyVector>& corners)
{
    auto polygon = std::make_shared<TPolygon>();
    for (const TMyVector& corner : corners)
    {
        polygon->cx.push_back(corner.x);
        polygon->cy.push_back(corner.y);
    }
    polygon->vx = polygon->cx;
    polygon->vy = polygon->cy;
    polygon->vc = static_cast<float>(corners.size());
    return polygon;
}

void TPolygon::SetPos(int newX, int newY)
{
    x = static_cast<float>(newX);
    y = static_cast<float>(newY);
}

unsigned char TPolygon::Collide(const TPolygon& other, const TMyVector* offset) const
{
    // Without corners the interval helpers return their start values, so an empty polygon is
    // answered here as hitting nothing.
    if (vx.empty() || other.vx.empty())
        return 0;
    const TMyVector shift = offset ? *offset : TMyVector(x - other.x, y - other.y);
    auto separatedOn = [&](const TMyVector& axis)
    {
        // Shifting every corner moves its projection by the same amount, so adding h replaces
        // moving the corners. Two squares of side 10 set 11 apart in x, on the axis (-10, 0), give
        // -160..-60 against -50..50: separated.
        const float h = shift.Dot(axis);
        const float minA = axis.IntervalMin(vx, vy) + h;
        const float maxA = axis.IntervalMax(vx, vy) + h;
        const float minB = axis.IntervalMin(other.vx, other.vy);
        const float maxB = axis.IntervalMax(other.vx, other.vy);
        return TMyVector::Intersect(minA, maxA, minB, maxB) == 0;
    };
    for (size_t i = 0; i < vx.size(); ++i)
        if (separatedOn(EdgeNormal(vx, vy, i)))
            return 0;
    // The other polygon's edges are needed too, since a gap may show on its normals alone.
    for (size_t i = 0; i < other.vx.size(); ++i)
        if (separatedOn(EdgeNormal(other.vx, other.vy, i)))
            return 0;
    return 1;
}

void TPolygon::Rotate(float angle)
{
    // Turns from the current corners, so two calls with 30 give 60 and each adds its own rounding;
    // SetAngle(30) twice stays at 30.
    TurnCorners(vx, vy, angle, vx, vy);
    ang += angle;
}

void TPolygon::SetAngle(float angle)
{
    TurnCorners(cx, cy, angle, vx, vy);
    ang = angle;
}
