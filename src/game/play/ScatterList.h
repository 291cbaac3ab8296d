#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A snapshot of one table slot, taken when the cards of the table trade places in a reshuffle.
struct TScatterCard
{
    float x = 0;
    float y = 0;
    int z = 0;
    int faceDown = 0;
    float rot = 0;
    int showFace = 0;
    float scaleX = 0;
    int r = 0;
    int g = 0;
    int b = 0;
    int canClickOn = 0;
};

// The slots of a reshuffle in table order.
class TScatterList
{
public:
    std::vector<std::shared_ptr<TScatterCard>> cards;
    // Debug trace; lines are dropped when not set.
    std::function<void(const std::string&)> Log;

    // 1-based; out of range logs and answers none.
    std::shared_ptr<TScatterCard> GetCard(int i) const;
};
