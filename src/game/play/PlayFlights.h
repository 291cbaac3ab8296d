#pragma once

#include "framework/resources/GameImage.h"

#include <vector>

// What flies over the table besides cards: a chef's hat from its card to the hat tray, a coin from a lone card to
// the coin pot, and the thrown cleaver spinning from its slot to the card it cuts.
enum class TFlightKind
{
    Hat,
    Coin,
    Cleaver
};

struct TFlight
{
    TFlightKind kind = TFlightKind::Hat;
    TGameImageRef picture;
    float fromX = 0;
    float fromY = 0;
    float toX = 0;
    float toY = 0;
    float progress = 0; // 0 at the start, 1 on arrival
    float speed = 0;    // progress per tick
    float bend = 0;     // how far the path bows out sideways (negative: the other way)
    float spin = 0;     // whole turns in degrees over the flight
    int card = -1;      // the card it comes from or flies to
    bool carriesHat = false; // a cleaver whose card wears a chef's hat

    float X() const;
    float Y() const;
    float Angle() const;
};

// The flights in the air. The play screen adds one for each hat, coin or cleaver the rules report, advances them
// each tick, acts on those that arrive (sounds, counters, the cut card) and draws them over the table.
class TPlayFlights
{
public:
    void Add(const TFlight& flight);
    // Advances every flight by delta ticks; answers those that arrived, in the order they were added.
    std::vector<TFlight> Update(float delta);
    // Drops the flights of a card (an undone play takes its hat and coin back).
    void Cancel(int card);
    void Clear();
    void Draw() const;

    int Count(TFlightKind kind) const;
    // Chef's hats still on their way, counting the hat of a card a flying cleaver is about to cut.
    int HatsInFlight() const;
    bool Empty() const { return flights.empty(); }

private:
    std::vector<TFlight> flights;
};
