#pragma once

#include "framework/core/Random.h"
#include "game/play/RoundRules.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Rounds for the rules tests, built from text. A table is one card a line, "x y z angle suit value flags...",
// with the flags hat, steak, egg, grease, onion (blockers), tongs, spray, spatula, knife (a tool card: write its
// suit and value as "special 0") and peek (face shown). A stock is "suit value" pairs split by commas, bottom
// first; "money 0" and "MG_BURGER 0" make special cards. Cards 90 apart on one z touch without covering.

inline TRoundCard ParseRoundCard(const std::string& suit, int value)
{
    TRoundCard card;
    card.suit = suit;
    card.value = value;
    if (suit == "money")
        card.kind = TCardKind::Money;
    else if (suit.rfind("MG_", 0) == 0)
    {
        card.kind = TCardKind::MiniGame;
        card.miniGame = TMiniGameKind::Burger;
    }
    else if (suit == "special")
        card.kind = TCardKind::Tool;
    return card;
}

inline void ApplyFlag(TRoundCard& card, const std::string& flag)
{
    if (flag == "hat")
        card.chefHat = 1;
    else if (flag == "peek")
        card.showFace = 1;
    else if (flag == "steak")
        card.blocker = TBlockerKind::Steak;
    else if (flag == "egg")
        card.blocker = TBlockerKind::Egg;
    else if (flag == "grease")
        card.blocker = TBlockerKind::Grease;
    else if (flag == "onion")
        card.blocker = TBlockerKind::Onions;
    else if (flag == "tongs")
        card.tool = TToolKind::Tongs;
    else if (flag == "spray")
        card.tool = TToolKind::Spray;
    else if (flag == "spatula")
        card.tool = TToolKind::Spatula;
    else if (flag == "knife")
        card.tool = TToolKind::Knife;
    else
        throw std::invalid_argument("unknown flag " + flag);
}

inline std::vector<TRoundCard> ParseTable(const std::string& text)
{
    std::vector<TRoundCard> table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        float x = 0, y = 0, angle = 0;
        int z = 0, value = 0;
        std::string suit;
        if (!(words >> x >> y >> z >> angle >> suit >> value))
            continue;
        TRoundCard card = ParseRoundCard(suit, value);
        card.x = x;
        card.y = y;
        card.z = z;
        card.angle = angle;
        std::string flag;
        while (words >> flag)
            ApplyFlag(card, flag);
        table.push_back(card);
    }
    return table;
}

inline std::vector<TRoundCard> ParseStock(const std::string& text)
{
    std::vector<TRoundCard> stock;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ','))
    {
        std::istringstream words(item);
        std::string suit;
        int value = 0;
        if (words >> suit >> value)
            stock.push_back(ParseRoundCard(suit, value));
    }
    return stock;
}

// A campaign round in Normal with no items unless the test sets them; the generator lives beside the rules.
struct TRoundFixture
{
    TRandom random{20261214};
    TRoundSetup setup;
    std::unique_ptr<TRoundRules> rules;

    TRoundRules& Deal(const std::string& table, const std::string& stock)
    {
        rules = std::make_unique<TRoundRules>(setup, ParseTable(table), ParseStock(stock), random);
        return *rules;
    }
    // Deals and turns the stock's top card onto the discard pile.
    TRoundRules& Start(const std::string& table, const std::string& stock)
    {
        Deal(table, stock);
        rules->FirstDiscard();
        return *rules;
    }
};

// A row of touching, uncovered cards on z 0 (each 90 right of the last) with the given suits and values.
inline std::string TouchingRow(const std::vector<std::pair<std::string, int>>& cards)
{
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i)
        text += std::to_string(100 + 90 * static_cast<int>(i)) + " 300 0 0 " + cards[i].first + " " +
                std::to_string(cards[i].second) + "\n";
    return text;
}
