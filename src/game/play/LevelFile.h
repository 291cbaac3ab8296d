#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

class TXmlDocument;
class TXmlElement;

// What a level file says: the table cards in document order, with their places and kinds. The level deals
// from it; level checks and the generator's tests read the same records.

// The largest place (either way from the table's corner) and turn a level card may be given; beyond them a
// level file is refused, since far-off or non-finite places break drawing and the deal's flight.
constexpr double MaxLevelCoordinate = 10000;
constexpr double MaxLevelAngle = 3600;
constexpr int MaxLevelDepth = 100000;

// One table card of a level file. Missing or unreadable attributes read 0.
struct TPlacedCard
{
    float x = 0;
    float y = 0;
    int z = 0;
    float angle = 0;
    int showFace = 0;
    int chef = 0;
    int steak = 0;
    int friedEgg = 0;
    int grease = 0;
    int onion = 0;
    int tongs = 0;
    int spatula = 0;
    int spray = 0;
    int knife = 0;

    // Tool cards are made for the table, not taken from the stock.
    bool IsTool() const { return tongs != 0 || spatula != 0 || spray != 0 || knife != 0; }
};

struct TLevelFile
{
    std::vector<TPlacedCard> cards;
};

// Fails naming the attribute when a place, turn or depth is out of range.
TResult<TPlacedCard> ReadLevelCard(const TXmlElement& element);
// Fails with "Not a level file!" when the root is not "level", or with "card N: ..." for a card out of range.
TResult<TLevelFile> ReadLevelFile(const TXmlDocument& document);
// Loads and reads the file at path; fails with the parser's message or the root check's.
TResult<TLevelFile> LoadLevelFile(const std::string& path);
