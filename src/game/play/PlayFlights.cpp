#include "game/play/PlayFlights.h"

#include "framework/core/Drawing.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Pi = 3.14159265f;

// Eased progress: slow off, fast across, slow landing.
float Eased(float progress)
{
    const float t = std::clamp(progress, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How far along the bow of the path a point lies: 0 at both ends, 1 halfway.
float Bow(float progress)
{
    return std::sin(Pi * Eased(progress));
}

// The unit vector square to the path, turned left of the direction of flight.
void Square(const TFlight& flight, float& x, float& y)
{
    const float dx = flight.toX - flight.fromX;
    const float dy = flight.toY - flight.fromY;
    const float length = std::sqrt(dx * dx + dy * dy);
    x = length > 0 ? dy / length : 0;
    y = length > 0 ? -dx / length : 0;
}
} // namespace

float TFlight::X() const
{
    float squareX = 0;
    float squareY = 0;
    Square(*this, squareX, squareY);
    return fromX + (toX - fromX) * Eased(progress) + squareX * bend * Bow(progress);
}

float TFlight::Y() const
{
    float squareX = 0;
    float squareY = 0;
    Square(*this, squareX, squareY);
    return fromY + (toY - fromY) * Eased(progress) + squareY * bend * Bow(progress);
}

float TFlight::Angle() const
{
    return spin * Eased(progress);
}

void TPlayFlights::Add(const TFlight& flight)
{
    flights.push_back(flight);
}

std::vector<TFlight> TPlayFlights::Update(float delta)
{
    std::vector<TFlight> arrived;
    for (TFlight& flight : flights)
    {
        flight.progress = std::min(1.0f, flight.progress + flight.speed * delta);
        if (flight.progress >= 1.0f)
            arrived.push_back(flight);
    }
    flights.erase(std::remove_if(flights.begin(), flights.end(), [](const TFlight& f) { return f.progress >= 1.0f; }),
                  flights.end());
    return arrived;
}

void TPlayFlights::Cancel(int card)
{
    flights.erase(std::remove_if(flights.begin(), flights.end(),
                                 [card](const TFlight& f) { return f.card == card && f.kind != TFlightKind::Cleaver; }),
                  flights.end());
}

void TPlayFlights::Clear()
{
    flights.clear();
}

void TPlayFlights::Draw() const
{
    for (const TFlight& flight : flights)
    {
        if (!flight.picture)
            continue;
        // A hat or coin grows a little at the top of its bow, as if it were tossed towards the player.
        const float lift = flight.kind == TFlightKind::Cleaver ? 0.0f : 0.25f * Bow(flight.progress);
        SetScale(1 + lift, 1 + lift);
        SetRotation(flight.Angle());
        flight.picture->Draw(flight.X(), flight.Y(), 0);
        ResetDrawState();
    }
}

int TPlayFlights::Count(TFlightKind kind) const
{
    return static_cast<int>(
        std::count_if(flights.begin(), flights.end(), [kind](const TFlight& f) { return f.kind == kind; }));
}

int TPlayFlights::HatsInFlight() const
{
    return static_cast<int>(std::count_if(flights.begin(), flights.end(), [](const TFlight& f) {
        return f.kind == TFlightKind::Hat || (f.kind == TFlightKind::Cleaver && f.carriesHat);
    }));
}
