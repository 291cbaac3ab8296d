#pragma once

#include "framework/core/Result.h"

#include <map>
#include <string>
#include <vector>

class TXmlDocument;

// The campaign's states as data/text/levels.xml lists them: name, marker place on the map, stars that unlock the
// state, flag picture. The map, the level choice and the results read it; progress lives in the save data.

struct TUSState
{
    std::string id;   // the state's number as text; also the map key
    std::string name; // display name
    int x = 0;        // marker place on the 2048 x 2048 map picture
    int y = 0;
    std::string filename;  // base name of the flag picture and the level files
    std::string alignment; // where the name goes beside the marker: RIGHT, TOP, LEFT or anything else (centred)
    int stars = 0;         // total stars the player must own to unlock the state
    int unlockLevelAmount = 0; // states the player must have unlocked before this one is offered

    // The state's number s, 1-based.
    int Level() const;
    // "map/flags/<filename>_flag.png", lower case.
    std::string FlagPicture() const;
};

// States by id, iterated in text order of the ids ("1", "10", "11", ... "2", "20", ...): the order the map offers
// new states in.
class TUSStateMap
{
public:
    using TStates = std::map<std::string, TUSState>;

    void Add(TUSState state);
    // The state with this id (compared upper-cased), or nullptr when there is none.
    const TUSState* Find(const std::string& id) const;
    // The state with this number, or nullptr.
    const TUSState* FindLevel(int level) const;
    const TStates& States() const { return states; }
    int Count() const { return static_cast<int>(states.size()); }

private:
    TStates states;
};

struct TStateListRead
{
    TUSStateMap states;
    // One message per skipped entry ("levels.xml: state id 'x' is not a number from 1 to 48"), for the log.
    std::vector<std::string> skipped;
};

// Reads a state list. Fails with "Not a levels file!" when the root is not "levels". A state whose id is not a
// whole number from 1 to maxLevels, or repeats an id already read, is skipped and reported: progress arrays
// have no room for it.
TResult<TStateListRead> ReadStateList(const TXmlDocument& document, int maxLevels);
// Loads and reads the file; a missing or malformed file fails with "Can not load levels file: " + path.
TResult<TStateListRead> LoadStateList(const std::string& path, int maxLevels);
