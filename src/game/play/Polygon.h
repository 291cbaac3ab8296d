#pragma once

#include <memory>
#include <vector>

// A 2D vector of the collision code, with the in-place and projection helpers the separating-axis test needs.
class TMyVector
{
public:
    float x = 0;
    float y = 0;

    TMyVector() = default;
    TMyVector(float x, float y) : x(x), y(y) {}
    static TMyVector Create(float x, float y) { return TMyVector(x, y); }

    void DivEq(float s);
    void MulEq(float s);
    void AddEq(const TMyVector& other);
    void MinEq(const TMyVector& other);
    float CrossProduct(const TMyVector& other) const;
    float Dot(const TMyVector& other) const;
    TMyVector Mul(float s) const;
    TMyVector Div(float s) const;
    TMyVector Add(const TMyVector& other) const;
    TMyVector Sub(const TMyVector& other) const;
    float Leng() const;
    // 1 when the projection intervals [minA, maxA] and [minB, maxB] overlap; touching counts.
    static int Intersect(float minA, float maxA, float minB, float maxB);
    // The smallest and largest projection of the corners (xs[i], ys[i]) onto this axis.
    float IntervalMin(const std::vector<float>& xs, const std::vector<float>& ys) const;
    float IntervalMax(const std::vector<float>& xs, const std::vector<float>& ys) const;
};

// A convex polygon at a position, turned by an angle: the collision shape of a card. Corner offsets at angle 0
// are kept so that turning never accumulates rounding.
class TPolygon
{
public:
    float x = 0;
    float y = 0;
    std::vector<float> vx; // current corner offsets
    std::vector<float> vy;
    float vc = 0; // corner count
    std::vector<float> cx; // corner offsets at angle 0
    std::vector<float> cy;
    float ang = 0;

    static std::shared_ptr<TPolygon> CreateByVectorList(const std::vector<TMyVector>& corners);
    // Positions are whole units: callers pass truncated coordinates.
    void SetPos(int newX, int newY);
    // Separating-axis test; without an offset it is own position minus the other's. Touching edges collide.
    unsigned char Collide(const TPolygon& other, const TMyVector* offset = nullptr) const;
    // Turns the current corners further by angle degrees.
    void Rotate(float angle);
    // Sets the corners to the angle-0 corners turned by angle degrees.
    void SetAngle(float angle);
};
