/*
 * Checks the store from its XML list to the finished purchase. Reading turns the file into items
 * with upper-case code names and a list of messages for entries it skips. An item's place in the
 * list decides how many states must be unlocked before it opens, and its code name decides which
 * save fields a purchase writes. Permanent items set an ownership field and sell out, while
 * refills only set a tool's charge and can be bought again. The rules work on a cash number and
 * save data passed in by the caller.
 */
#include "framework/core/XmlDocument.h"
#include "game/campaign/SaveData.h"
#include "game/campaign/StoreRules.h"
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

namespace
{
// The parse is checked with EXPECT because ASSERT can only be used in functions that return void.
TResult<TStoreFileRead> ReadText(const std::string& text)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(text, "store.xml");
    EXPECT_TRUE(document.Ok()) << document.Error();
    return ReadStoreFile(*document);
}

// Fills just the fields these tests need and uses the code name as the name key too.
TStoreItem Item(const std::string& codeName, int cost, int uses = 1)
{
    TStoreItem item;
    item.nameKey = codeName;
    item.codeName = codeName;
    item.cost = cost;
    item.uses = uses;
    return item;
}

// Works on its own copy and gives every number of the block as bytes, so two save states can be
// compared whole instead of field by field.
std::vector<std::uint8_t> BlockOf(TSaveData data)
{
    TBinaryWriter writer;
    data.Save(writer);
    return writer.Bytes();
}

// Save data with this many states unlocked, so that many store items are open.
TSaveData WithStates(int unlocked)
{
    // The entries are filled from index 0 without gaps; 3 sets entries 0, 1 and 2.
    TSaveData data;
    for (int level = 0; level < unlocked; ++level)
        data.levelBought[level] = 1;
    return data;
}
} // namespace

TEST(StoreRules, ReadsItemsInFileOrderAndSkipsWildCardsAndUnknownCodeNames)
{
    // Only item elements directly inside items count. The thing element and the item under other
    // are passed over without a message, while an item with an unknown code name is reported in
    // skipped.
    const auto read = ReadText(R"(<Store><items>
      <item nameKey="ITEM_MENUBOARD" imageBankName="menuboard" descKey="D1" toolTipDescKey="T1" cost="1500" uses="1"
            codeName="menuboard"/>
      <item nameKey="ITEM_WILD" codeName="WILDCARD" cost="10"/>
      <item nameKey="ITEM_TOASTER" codeName="TOASTER" cost="10"/>
      <thing nameKey="ITEM_NOT_AN_ITEM" codeName="MIXER"/>
      <item nameKey="ITEM_CLEAVER" codeName="Cleaver" cost="4000" uses="1"/>
    </items><other><item codeName="MIXER"/></other></Store>)");
    ASSERT_TRUE(read.Ok()) << read.Error();
    ASSERT_EQ(read->items.size(), 2u);
    // Code names come out in upper case however the file spells them, while imageBankName keeps
    // its spelling.
    EXPECT_EQ(read->items[0].codeName, "MENUBOARD");
    EXPECT_EQ(read->items[0].imageBankName, "menuboard");
    EXPECT_EQ(read->items[0].toolTipDescKey, "T1");
    EXPECT_EQ(read->items[0].cost, 1500);
    EXPECT_EQ(read->items[1].codeName, "CLEAVER");
    ASSERT_EQ(read->skipped.size(), 2u);
    EXPECT_EQ(read->skipped[0], "store.xml: item ITEM_WILD has the unknown code name 'WILDCARD'; skipped");
    EXPECT_EQ(read->skipped[1], "store.xml: item ITEM_TOASTER has the unknown code name 'TOASTER'; skipped");

    const auto wrongRoot = ReadText("<levels/>");
    ASSERT_FALSE(wrongRoot.Ok());
    EXPECT_EQ(wrongRoot.Error(), "Not a store file!");
    // A file that can't be opened fails with its path in the message, unlike the wrong root above.
    EXPECT_EQ(LoadStoreFile("/nonexistent/store.xml").Error(), "Can not load file: /nonexistent/store.xml");
}

TEST(StoreRules, ItemsOpenOneByOneWithUnlockedStatesAndPermanentOnesSellOut)
{
    struct Case
    {
        const char* codeName;
        int index;
        int unlockedStates;
        bool owned;
        TStoreItemStatus status;
    };
    // An item opens once more states are unlocked than its index: with 5 states index 4 is open
    // and index 5 is still locked.
    const Case cases[] = {
        {"MENUBOARD", 0, 0, false, TStoreItemStatus::Locked},
        {"MENUBOARD", 0, 1, false, TStoreItemStatus::Available},
        {"MIXER", 1, 1, false, TStoreItemStatus::Locked},
        {"MIXER", 4, 5, false, TStoreItemStatus::Available},
        {"MIXER", 5, 5, false, TStoreItemStatus::Locked},
        {"MIXER", 2, 5, true, TStoreItemStatus::SoldOut},
        {"CLEAVER_ITEM", 2, 5, true, TStoreItemStatus::Available}, // refills never sell out
    };
    for (const Case& c : cases)
    {
        TSaveData data = WithStates(c.unlockedStates);
        // Both fields are set, so the refill row shows that owning the cleaver itself does not
        // sell out its refill.
        if (c.owned)
        {
            data.mixer = 1;
            data.cleaver = 1;
        }
        EXPECT_EQ(StoreRules::Status(data, Item(c.codeName, 100), c.index), c.status)
            << c.codeName << " at " << c.index << " with " << c.unlockedStates << " states";
    }
}

TEST(StoreRules, APurchaseTakesTheCostAndWritesOwnershipAndToolCharge)
{
    // Pointers to members let one loop check items that write to different save fields. A null
    // pointer means that the item has no such field to check.
    struct Case
    {
        const char* codeName;
        int uses;
        std::int32_t TSaveData::*flag; // null for refills
        std::int32_t TSaveData::*charge; // null for items that are not tools
    };
    const Case cases[] = {
        {"MENUBOARD", 1, &TSaveData::menuboard, nullptr},
        {"EGGTIMER", 2, &TSaveData::eggtimer, nullptr},
        {"CLEAVER", 1, &TSaveData::cleaver, &TSaveData::cleaverAmount},
        {"PEPPERGRINDER", 1, &TSaveData::pepperGrinder, &TSaveData::pepperGrinderAmount},
        {"WOODENSPOON", 1, &TSaveData::woodenspoon, &TSaveData::spoonAmount},
        {"CLEAVER_ITEM", 1, nullptr, &TSaveData::cleaverAmount},
        {"PEPPER_GRINDER_ITEM", 1, nullptr, &TSaveData::pepperGrinderAmount},
        {"SPOON_ITEM", 1, nullptr, &TSaveData::spoonAmount},
    };
    for (const Case& c : cases)
    {
        TSaveData data = WithStates(1);
        // Copied before the purchase as the base for the comparison at the end of the loop.
        const TSaveData before = data;
        const TStoreItem item = Item(c.codeName, 2500, c.uses);
        // The cost equals the cash, so this also shows that a balance of exactly 0 is allowed.
        std::int32_t cash = 2500; // exactly enough
        ASSERT_TRUE(StoreRules::CanBuy(cash, data, item, 0)) << c.codeName;
        ASSERT_TRUE(StoreRules::Buy(cash, data, item, 0)) << c.codeName;
        EXPECT_EQ(cash, 0) << c.codeName;
        if (c.flag != nullptr)
        {
            // The field takes the item's uses and not just 1: the egg timer is sold with 2 and
            // stores 2.
            EXPECT_EQ(data.*(c.flag), c.uses) << c.codeName;
            EXPECT_EQ(StoreRules::Status(data, item, 0), TStoreItemStatus::SoldOut) << c.codeName;
        }
        else
        {
            EXPECT_EQ(StoreRules::Status(data, item, 0), TStoreItemStatus::Available) << c.codeName;
        }
        if (c.charge != nullptr)
        {
            // Buying the tool and buying its refill both leave a charge of 3.
            EXPECT_EQ(data.*(c.charge), 3) << c.codeName;
        }
        // Nothing but the item's own fields changed.
        TSaveData expected = before;
        // The fields that may change are copied over from the result, so the blocks can only
        // differ if some other number was touched.
        if (c.flag != nullptr)
            expected.*(c.flag) = data.*(c.flag);
        if (c.charge != nullptr)
            expected.*(c.charge) = data.*(c.charge);
        EXPECT_EQ(BlockOf(expected), BlockOf(data)) << c.codeName;
    }
}

TEST(StoreRules, RefusesWhatCannotBeBoughtAndChangesNothing)
{
    struct Case
    {
        const char* what;
        const char* codeName;
        std::int32_t cash;
        int index;
        int unlockedStates;
        bool owned;
    };
    // Each row breaks one condition and meets the rest, so a refusal can be traced to its cause.
    // The item costs 1000, which makes 999 the closest amount that is too small.
    const Case cases[] = {
        {"one short of the cost", "MIXER", 999, 0, 1, false},
        {"sold out", "MIXER", 5000, 0, 1, true},
        {"locked", "MIXER", 5000, 1, 1, false},
        {"no state unlocked", "MIXER", 5000, 0, 0, false},
        {"unknown code name", "WILDCARD", 5000, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        TSaveData data = WithStates(c.unlockedStates);
        data.mixer = c.owned ? 1 : 0;
        std::int32_t cash = c.cash;
        const TStoreItem item = Item(c.codeName, 1000);
        EXPECT_FALSE(StoreRules::CanBuy(cash, data, item, c.index)) << c.what;
        // Buy is called even though CanBuy said no, because it has to refuse by itself and leave
        // the cash and the ownership alone.
        EXPECT_FALSE(StoreRules::Buy(cash, data, item, c.index)) << c.what;
        EXPECT_EQ(cash, c.cash) << c.what;
        EXPECT_EQ(data.mixer, c.owned ? 1 : 0) << c.what;
    }
}

TEST(StoreRules, RefillSetsTheChargeWhateverItWasAndAnItemWithoutUsesStillSellsOut)
{
    // Three states open indexes 0 to 2, enough for the three items bought below.
    TSaveData data = WithStates(3);
    std::int32_t cash = 10000;
    ASSERT_TRUE(StoreRules::Buy(cash, data, Item("CLEAVER", 1000), 0));
    data.cleaverAmount = 0; // the cleaver came back ready in play
    ASSERT_TRUE(StoreRules::Buy(cash, data, Item("CLEAVER_ITEM", 200), 1));
    EXPECT_EQ(data.cleaverAmount, 3);
    // The charge is already full at 3, and the refill is still sold and paid for.
    ASSERT_TRUE(StoreRules::Buy(cash, data, Item("CLEAVER_ITEM", 200), 1)) << "refills sell again at once";
    EXPECT_EQ(cash, 10000 - 1000 - 200 - 200);
    EXPECT_EQ(data.cleaver, 1);

    // With uses at 0, storing that number would leave the item looking unowned, so the purchase
    // stores 1 and the next attempt is refused.
    const TStoreItem noUses = Item("BLENDER", 100, 0);
    ASSERT_TRUE(StoreRules::Buy(cash, data, noUses, 2));
    EXPECT_EQ(data.blender, 1);
    EXPECT_FALSE(StoreRules::Buy(cash, data, noUses, 2)) << "paid for once, owned";
}
