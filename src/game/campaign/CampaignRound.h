#pragma once

#include <string>

// Which campaign round a level file belongs to: the file names are "<state file name>-<round>", and the states
// are listed in order in data/text/levels.xml. Used by the play screen and the designers' level view.
struct TCampaignRound
{
    int state = 0; // 1-based; 0 for a table outside the campaign ("3peaks", "5peaks", a test table)
    int round = 0;
    std::string stateName;

    // Reads the state list at statesPath; an unreadable list or a foreign name answers state 0.
    static TCampaignRound Find(const std::string& statesPath, const std::string& levelName);
};
