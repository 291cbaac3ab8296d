/*
 * Turns the store's XML into a list of items and decides, from the save data, which of them are
 * locked, owned or for sale and what a purchase changes. One table ties each code name to the save
 * fields it writes; reading, status and buying all look items up in it, and an entry with an
 * unknown name is left out of the list. Buying runs the full check first and touches cash and save
 * data only once it has passed. An item's place in the list matters, because it is compared with
 * the number of restaurants bought.
 */
#include "game/campaign/StoreRules.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"
#include "game/campaign/SaveData.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// A tool bought or refilled waits this many picture rows of play before it is ready.
constexpr std::int32_t RefilledToolRows = 3;

using TSaveField = std::int32_t TSaveData::*;

struct TCodeName
{
    std::string_view codeName;
    TSaveField ownershipFlag; // null for refills, which can be bought again and again
    TSaveField toolCharge;    // null for items that are not tools
};

// Names here must be upper case, since the lookup upper-cases its argument and then compares
// exactly. The last three tools have two rows sharing one charge field: CLEAVER sets both cleaver
// and cleaverAmount, CLEAVER_ITEM only cleaverAmount. Keep the size in step with the rows: a row
// too many does not compile, and a row too few leaves an entry with an empty name, which an item
// without a code name would match.
constexpr std::array<TCodeName, 15> CodeNames = {{
    {"MENUBOARD", &TSaveData::menuboard, nullptr},
    {"MICROWAVE", &TSaveData::microwave, nullptr},
    {"MIXER", &TSaveData::mixer, nullptr},
    {"GOGGLES", &TSaveData::goggles, nullptr},
    {"FRYPAN", &TSaveData::frypan, nullptr},
    {"SAUCEPAN", &TSaveData::saucepan, nullptr},
    {"LADLE", &TSaveData::ladle, nullptr},
    {"BLENDER", &TSaveData::blender, nullptr},
    {"EGGTIMER", &TSaveData::eggtimer, nullptr},
    {"PEPPERGRINDER", &TSaveData::pepperGrinder, &TSaveData::pepperGrinderAmount},
    {"CLEAVER", &TSaveData::cleaver, &TSaveData::cleaverAmount},
    {"WOODENSPOON", &TSaveData::woodenspoon, &TSaveData::spoonAmount},
    {"PEPPER_GRINDER_ITEM", nullptr, &TSaveData::pepperGrinderAmount},
    {"CLEAVER_ITEM", nullptr, &TSaveData::cleaverAmount},
    {"SPOON_ITEM", nullptr, &TSaveData::spoonAmount},
}};

// The result points into the constant table, so it stays valid for the whole run; null means the
// name is unknown.
const TCodeName* FindCodeName(const std::string& codeName)
{
    const std::string upper = ToUpperAscii(codeName);
    for (const TCodeName& entry : CodeNames)
        if (entry.codeName == upper)
            return &entry;
    return nullptr;
}

TStoreItem ReadItem(const TXmlElement& element)
{
    TStoreItem item;
    item.nameKey = element.Attribute("nameKey");
    item.imageBankName = element.Attribute("imageBankName");
    item.descKey = element.Attribute("descKey");
    item.toolTipDescKey = element.Attribute("toolTipDescKey");
    item.cost = ReadInt(element.Attribute("cost"));
    item.uses = ReadInt(element.Attribute("uses"));
    // Trimmed here because the lookup changes only the case: a name with blanks around it would
    // count as unknown.
    item.codeName = ToUpperAscii(Trim(element.Attribute("codeName")));
    return item;
}
} // namespace

TResult<TStoreFileRead> ReadStoreFile(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    if (!root.Valid() || ToLowerAscii(root.Name()) != "store")
        return TResult<TStoreFileRead>::Failure("Not a store file!");
    TStoreFileRead read;
    for (const TXmlElement& items : root.Children())
    {
        if (items.Name() != "items")
            continue;
        for (const TXmlElement& element : items.Children())
        {
            if (element.Name() != "item")
                continue;
            TStoreItem item = ReadItem(element);
            // A skipped item takes no place in the list, so the ones after it move up: if the
            // second of three entries is unknown, the third gets index 1 and unlocks second.
            if (!StoreRules::IsKnownCodeName(item.codeName))
            {
                read.skipped.push_back("store.xml: item " + item.nameKey + " has the unknown code name '" +
                                       item.codeName + "'; skipped");
                continue;
            }
            read.items.push_back(std::move(item));
        }
    }
    return read;
}

TResult<TStoreFileRead> LoadStoreFile(const std::string& path)
{
    TResult<TXmlDocument> document = TXmlDocument::Load(path);
    if (!document)
        return TResult<TStoreFileRead>::Failure("Can not load file: " + path);
    return ReadStoreFile(*document);
}

bool StoreRules::IsKnownCodeName(const std::string& codeName)
{
    return FindCodeName(codeName) != nullptr;
}

bool StoreRules::IsBought(const TSaveData& saveData, const TStoreItem& item)
{
    const TCodeName* entry = FindCodeName(item.codeName);
    return entry != nullptr && entry->ownershipFlag != nullptr && saveData.*(entry->ownershipFlag) > 0;
}

TStoreItemStatus StoreRules::Status(const TSaveData& saveData, const TStoreItem& item, int index)
{
    // With 2 restaurants bought, indexes 0 and 1 are open and index 2 is locked. This test comes
    // before ownership, so an owned item past the count still reads as Locked.
    if (index < 0 || index >= saveData.GetNoOfRestaurantsBought())
        return TStoreItemStatus::Locked;
    return IsBought(saveData, item) ? TStoreItemStatus::SoldOut : TStoreItemStatus::Available;
}

bool StoreRules::CanBuy(std::int32_t cash, const TSaveData& saveData, const TStoreItem& item, int index)
{
    // A refill has no ownership flag and so stays Available after each purchase. A negative cost
    // is refused because subtracting it would add cash.
    return FindCodeName(item.codeName) != nullptr && Status(saveData, item, index) == TStoreItemStatus::Available &&
           item.cost >= 0 && cash >= item.cost;
}

bool StoreRules::Buy(std::int32_t& cash, TSaveData& saveData, const TStoreItem& item, int index)
{
    if (!CanBuy(cash, saveData, item, index))
        return false;
    // Not null here: CanBuy has already found the same name.
    const TCodeName* entry = FindCodeName(item.codeName);
    cash -= item.cost;
    // An item listed with no uses would be paid for and still not owned, and so sold again.
    if (entry->ownershipFlag != nullptr)
        saveData.*(entry->ownershipFlag) = std::max(item.uses, 1);
    // The charge is replaced, not added to, whatever value was saved before.
    if (entry->toolCharge != nullptr)
        saveData.*(entry->toolCharge) = RefilledToolRows;
    return true;
}
