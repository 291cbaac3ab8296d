#pragma once

#include "TableLayout.h"

#include <sstream>
#include <string>

// Small tables written as text for the level tests: cards separated by ";", each "x y z [angle] [flags...]" with
// the flags chef, peek, a blocker name (grease, friedEgg, steak, onion) or "tool:<blocker name>".
inline TTableLayout LayoutFromText(const std::string& text)
{
    TTableLayout layout;
    std::istringstream cards(text);
    for (std::string item; std::getline(cards, item, ';');) {
        std::istringstream words(item);
        TTableCard card;
        if (!(words >> card.x >> card.y >> card.z)) {
            continue;
        }
        for (std::string word; words >> word;) {
            const bool tool = word.rfind("tool:", 0) == 0;
            const std::string name = tool ? word.substr(5) : word;
            for (TFood food : {TFood::Grease, TFood::Egg, TFood::Steak, TFood::Onion}) {
                if (name == BlockerAttribute(food)) {
                    (tool ? card.tool : card.blocker) = food;
                    card.blockerFlags += tool ? 0 : 1;
                }
            }
            if (word == "chef") {
                card.chef = true;
            } else if (word == "peek") {
                card.showFace = true;
            } else if (!word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'))) {
                card.angle = std::stoi(word);
            }
        }
        layout.cards.push_back(card);
    }
    return layout;
}
