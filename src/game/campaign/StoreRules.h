#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

class TSaveData;
class TXmlDocument;

// The kitchen store's items as data/graphics/store/store.xml lists them, and the rules of buying them: which
// items are locked, sold out or for sale, and what a purchase writes into the save data. The store screen draws
// the items; tests drive the rules with plain save data.

struct TStoreItem
{
    std::string nameKey;
    std::string imageBankName;
    std::string descKey;
    std::string toolTipDescKey;
    int cost = 0;
    int uses = 0;          // stored in the item's ownership flag when bought
    std::string codeName;  // upper case
};

struct TStoreFileRead
{
    std::vector<TStoreItem> items; // in file order: the order they unlock in
    // One message per skipped item, for the log.
    std::vector<std::string> skipped;
};

// Reads a store file. Fails with "Not a store file!" when the root is not "store". Items whose code name the
// store does not know are skipped and reported, and so are wild cards: the store sells none.
TResult<TStoreFileRead> ReadStoreFile(const TXmlDocument& document);
// Loads and reads the file; a missing or malformed file fails with "Can not load file: " + path.
TResult<TStoreFileRead> LoadStoreFile(const std::string& path);

enum class TStoreItemStatus
{
    Locked,    // its turn comes with more states unlocked
    Available,
    SoldOut,   // a permanent item already owned
};

namespace StoreRules
{
// Whether the store knows the code name (compared upper-cased).
bool IsKnownCodeName(const std::string& codeName);
// A permanent item whose ownership flag is above 0; refills are never bought.
bool IsBought(const TSaveData& saveData, const TStoreItem& item);
// index is the item's place in the store; the first item opens with the first unlocked state, and so on.
TStoreItemStatus Status(const TSaveData& saveData, const TStoreItem& item, int index);
bool CanBuy(std::int32_t cash, const TSaveData& saveData, const TStoreItem& item, int index);
// Takes the cost from cash and writes the item into the save data: its ownership flag gets the item's uses (at
// least 1) and a tool's saved charge is set to 3 rows short of ready. Returns false and changes nothing when CanBuy is false.
bool Buy(std::int32_t& cash, TSaveData& saveData, const TStoreItem& item, int index);
} // namespace StoreRules
