/*
 * Checks the level files in the data folder, the state list and the generator's report against
 * each other and against the generator settings. Most tests walk the states from levels.xml, build
 * each round's name as the state's filename, a dash and the round number from 1 to 10, and parse
 * that file afresh. The generator tests instead build a few levels in memory and compare them with
 * the shipped bytes or with their target band. The data folder and the report must therefore have
 * been built from the current settings before these tests run.
 */
#include "GeneratorSettings.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelGenerator.h"
#include "StateList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string DataFolder = SAUCELARK_DATA_DIR;
const std::string SettingsFile = std::string(SAUCELARK_SOURCE_DIR) + "/content/levels/levelgen.txt";

// Fails the calling test through EXPECT, because ASSERT returns without a value and cannot be used
// in a function that returns one. After a failed read the caller still goes on with whatever
// settings the result holds.
TGeneratorSettings Settings()
{
    const TSettingsResult result = TSettingsReader::Read(SettingsFile);
    EXPECT_TRUE(result.ok) << result.error;
    return result.settings;
}

// Like Settings, this reports a failed read without stopping the caller. Tests that index the list
// or need its full length therefore assert the size of 48 themselves.
std::vector<TStateEntry> States()
{
    const TStateListResult result = TStateList::Read(DataFolder + "/text/levels.xml");
    EXPECT_TRUE(result.ok) << result.error;
    return result.states;
}

TEST(ShippedStates, FortyEightStatesNumberedOneToFortyEight)
{
    const std::vector<TStateEntry> states = States();
    ASSERT_EQ(states.size(), 48u);
    // Starts below zero so that the first state, which needs 0 stars, passes the ordering check.
    int previousStars = -1;
    for (size_t i = 0; i < states.size(); ++i) {
        const TStateEntry& state = states[i];
        EXPECT_EQ(state.id, static_cast<int>(i) + 1);
        EXPECT_FALSE(state.name.empty()) << state.id;
        EXPECT_TRUE(state.x > 0 && state.x < 2048 && state.y > 335 && state.y < 1753) << state.name;
        EXPECT_GE(state.stars, previousStars) << state.name << " needs fewer stars than the state before it";
        // Ten rounds of three stars make 30 a state, and a state may ask for at most six tenths of
        // what the states before it can give. That is 18 for the second state and 846 of 1410 for
        // the last. The multiplications come first so the integer division loses nothing.
        EXPECT_LE(state.stars, static_cast<int>(i) * 30 * 6 / 10) << state.name << " needs most of the stars";
        // The limit stays one below the number of earlier states: 0 for the first two states, 1
        // for the third, 46 for the last.
        EXPECT_LE(state.unlockAmount, std::max(0, static_cast<int>(i) - 1)) << state.name;
        previousStars = state.stars;
    }
    EXPECT_EQ(states.front().stars, 0);
    EXPECT_EQ(states.front().unlockAmount, 0);
}

// Every level file the game may load: the ten rounds of every state and the quick-play tables.
std::vector<std::string> ExpectedLevelFiles()
{
    std::vector<std::string> files = {"3peaks.xml", "5peaks.xml"};
    for (const TStateEntry& state : States()) {
        for (int round = 1; round <= 10; ++round) {
            files.push_back(state.filename + "-" + std::to_string(round) + ".xml");
        }
    }
    return files;
}

TEST(ShippedLevels, EveryFileExistsAndKeepsTheTableRules)
{
    const TGeneratorSettings settings = Settings();
    const std::vector<std::string> files = ExpectedLevelFiles();
    // Two quick-play tables and 48 states of ten rounds make 482.
    ASSERT_EQ(files.size(), 482u);
    for (const std::string& file : files) {
        const TLevelReadResult level = TLevelFile::Read(DataFolder + "/levels/" + file);
        ASSERT_TRUE(level.ok) << level.error;
        // Broken rules are added as failures without stopping, so one run lists the problems of
        // the whole set; only an unreadable file ends the test.
        for (const std::string& problem : TLevelCheck::Problems(level.layout, settings.area)) {
            ADD_FAILURE() << file << ": " << problem;
        }
    }
    size_t onDisk = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder + "/levels")) {
        onDisk += entry.path().extension() == ".xml";
    }
    // The loop above has already read each expected file, so with distinct names a higher count
    // can only come from files that no state or quick-play table asks for.
    EXPECT_EQ(onDisk, files.size()) << "stray level files in the data folder";
}

TEST(ShippedLevels, NoTwoRoundsOfAStateAlike)
{
    for (const TStateEntry& state : States()) {
        // Made anew for each state, so two different states may share a layout.
        std::set<std::set<std::pair<int, int>>> places;
        for (int round = 1; round <= 10; ++round) {
            const std::string file = state.filename + "-" + std::to_string(round) + ".xml";
            const TLevelReadResult level = TLevelFile::Read(DataFolder + "/levels/" + file);
            ASSERT_TRUE(level.ok) << level.error;
            // Only positions are compared. As a set it ignores the order of the cards in the file,
            // and rounds that differ just in z, angle or specials still count as alike.
            std::set<std::pair<int, int>> cards;
            for (const TTableCard& card : level.layout.cards) {
                cards.insert({card.x, card.y});
            }
            EXPECT_TRUE(places.insert(cards).second) << file << " repeats an earlier round's card places";
        }
    }
}

TEST(ShippedLevels, NoStateRepeatsAShape)
{
    // The generator's report lists every state's rounds as "<state>: shape/cards/... shape/cards/...".
    std::ifstream report(SAUCELARK_LEVELS_REPORT);
    ASSERT_TRUE(report) << SAUCELARK_LEVELS_REPORT;
    std::set<std::string> filenames;
    for (const TStateEntry& state : States()) {
        filenames.insert(state.filename);
    }
    size_t statesSeen = 0;
    for (std::string line; std::getline(report, line);) {
        const size_t colon = line.find(": ");
        // The report may hold other lines; only those whose text before the first colon and space
        // is a state's filename are taken.
        if (colon == std::string::npos || !filenames.count(line.substr(0, colon))) {
            continue;
        }
        ++statesSeen;
        std::istringstream rounds(line.substr(colon + 2));
        std::vector<std::string> shapes;
        for (std::string round; rounds >> round;) {
            // Keeps the part before the first slash, so a round written as "ring/24/3" gives
            // "ring".
            shapes.push_back(round.substr(0, round.find('/')));
        }
        EXPECT_EQ(shapes.size(), 10u) << line;
        EXPECT_EQ(std::set<std::string>(shapes.begin(), shapes.end()).size(), shapes.size())
            << "a shape comes twice in " << line;
    }
    // Skipped lines raise no failure of their own, so this count is what notices a state missing
    // from the report.
    EXPECT_EQ(statesSeen, 48u);
}

TEST(ShippedLevels, SpecialsFollowTheCurve)
{
    // Hats from the first state on; no blocker before the first food arrives; the last states hold more cards
    // than the first ones.
    const TGeneratorSettings settings = Settings();
    // Higher than any state id, so if the settings list no foods, a blocker in any state fails.
    int firstFood = 1000;
    for (const TFoodStart& food : settings.foods) {
        firstFood = std::min(firstFood, food.state);
    }
    const std::vector<TStateEntry> states = States();
    std::map<int, int> cardsOfState;
    for (const TStateEntry& state : states) {
        int hats = 0;
        for (int round = 1; round <= 10; ++round) {
            const TLevelReadResult level =
                TLevelFile::Read(DataFolder + "/levels/" + state.filename + "-" + std::to_string(round) + ".xml");
            ASSERT_TRUE(level.ok) << level.error;
            for (const TTableCard& card : level.layout.cards) {
                hats += card.chef;
                EXPECT_TRUE(card.blocker == TFood::None || state.id >= firstFood) << state.filename << " " << round;
            }
            cardsOfState[state.id] += static_cast<int>(level.layout.cards.size());
        }
        EXPECT_GT(hats, 0) << state.filename;
    }
    // Each side sums twenty rounds, so the late states must hold on average more than two cards a
    // round above the early ones.
    EXPECT_GT(cardsOfState[48] + cardsOfState[47], cardsOfState[1] + cardsOfState[2] + 40);
}

TEST(LevelGenerator, SameSettingsSameBytes)
{
    const TGeneratorSettings settings = Settings();
    const std::vector<TStateEntry> states = States();
    ASSERT_EQ(states.size(), 48u);
    // Two separate generators, so that the result is shown to depend on the settings and states
    // and not on what one object did before.
    const TLevelGenerator first(settings, states);
    const TLevelGenerator second(settings, states);
    // Campaign counts states from 0 but rounds from 1, so these are the states with ids 1 and 30.
    for (size_t state : {size_t{0}, size_t{29}}) {
        for (int round : {1, 7}) {
            const TGeneratedLevel a = first.Campaign(state, round);
            const TGeneratedLevel b = second.Campaign(state, round);
            EXPECT_EQ(a.text, b.text) << a.file;
            EXPECT_EQ(a.share, b.share) << a.file;
            EXPECT_TRUE(a.problems.empty()) << a.file;
            // The build wrote the same bytes.
            std::ifstream shipped(DataFolder + "/levels/" + a.file, std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration. A file
            // that did not open gives an empty string, which then fails the comparison. Binary
            // mode above keeps line endings as they are on disk.
            const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, a.text) << a.file;
        }
    }
}

TEST(LevelGenerator, LateRoundsLandInTheirBand)
{
    // Three-star states ask for seven eighths of the table with every hat: the hardest targets to keep above the
    // floor.
    const TGeneratorSettings settings = Settings();
    const std::vector<TStateEntry> states = States();
    ASSERT_EQ(states.size(), 48u);
    const TLevelGenerator generator(settings, states);
    // These are indexes from 0, so the last entry is state 48, round 9.
    for (const auto& [state, round] : {std::pair<size_t, int>{33, 5}, {40, 2}, {47, 9}}) {
        const TGeneratedLevel level = generator.Campaign(state, round);
        EXPECT_EQ(level.starsNeeded, 3) << level.file;
        // The floor is checked against the low end of the band, and the share against both ends,
        // so a level inside its band is also above the floor.
        EXPECT_GE(level.shareLow, settings.floor) << level.file;
        EXPECT_GE(level.share, level.shareLow) << level.file;
        EXPECT_LE(level.share, level.shareHigh) << level.file;
    }
}

TEST(LevelGenerator, StarTargetsFollowTheStarBar)
{
    // One star in Normal mode sits at 3/8 of the bar, two at 5/8, three at 7/8; hidden tool cards count as table
    // cards but are never played, so the target can ask for every ordinary card.
    EXPECT_EQ(TLevelGenerator::StarsNeeded(1), 1);
    EXPECT_EQ(TLevelGenerator::StarsNeeded(16), 2);
    EXPECT_EQ(TLevelGenerator::StarsNeeded(32), 3);
    EXPECT_EQ(TLevelGenerator::CardsForStars(1, 24, 24), 9);
    EXPECT_EQ(TLevelGenerator::CardsForStars(2, 24, 24), 15);
    // Seven eighths of 28 is 24.5 and the result is 25, so a fraction of a card goes up here. In
    // the next line seven eighths of 40 is exactly 35, the full number of ordinary cards.
    EXPECT_EQ(TLevelGenerator::CardsForStars(3, 28, 28), 25);
    EXPECT_EQ(TLevelGenerator::CardsForStars(3, 40, 35), 35);
}

} // namespace

TEST(ShippedLevels, PeekedCardsShowTheirFace)
{
    // A peeked card that shows less than 30% of its face tells the player nothing; one may only be chosen when no
    // other covered card of the table shows more.
    const TGeneratorSettings settings = Settings();
    int peeked = 0;
    for (const TStateEntry& state : States()) {
        for (int round = 1; round <= 10; ++round) {
            const std::string file = state.filename + "-" + std::to_string(round) + ".xml";
            const TLevelReadResult level = TLevelFile::Read(DataFolder + "/levels/" + file);
            ASSERT_TRUE(level.ok) << level.error;
            const std::vector<std::uint64_t> covers = level.layout.CoverMasks(settings.area.cardSize);
            // The starting values make a table pass when one kind is absent: with no peeked card
            // the least stays 1, with no other covered card the most stays 0.
            double leastPeeked = 1, mostUnpeeked = 0;
            for (size_t i = 0; i < level.layout.cards.size(); ++i) {
                const TTableCard& card = level.layout.cards[i];
                // Cards with nothing over them are left out since they show anyway, and so are
                // tool cards.
                if (covers[i] == 0 || card.IsTool()) {
                    continue;
                }
                const double share = level.layout.VisibleShare(i, settings.area.cardSize);
                if (card.showFace) {
                    leastPeeked = std::min(leastPeeked, share);
                    ++peeked;
                } else {
                    mostUnpeeked = std::max(mostUnpeeked, share);
                }
            }
            // A peeked card at 0.25 beside an unpeeked one at 0.4 fails; beside one at 0.28 it
            // passes, as no unpeeked card reaches 0.3.
            EXPECT_TRUE(leastPeeked >= 0.3 || mostUnpeeked < 0.3)
                << file << ": a peeked card shows " << leastPeeked << " while another shows " << mostUnpeeked;
        }
    }
    // Guards against the rule passing merely because hardly any card is peeked.
    EXPECT_GT(peeked, 100);
}

TEST(ShippedLevels, NoRoundFarSmallerThanItsState)
{
    // A round may be a breather, but not a table of half its state's size.
    for (const TStateEntry& state : States()) {
        std::vector<size_t> cards;
        for (int round = 1; round <= 10; ++round) {
            const TLevelReadResult level =
                TLevelFile::Read(DataFolder + "/levels/" + state.filename + "-" + std::to_string(round) + ".xml");
            ASSERT_TRUE(level.ok) << level.error;
            cards.push_back(level.layout.cards.size());
        }
        // A sorted copy, since the round order is still needed to name the round in the message.
        std::vector<size_t> sorted = cards;
        std::sort(sorted.begin(), sorted.end());
        // With ten rounds the median is the mean of the fifth and sixth sizes. For 24 and 25 it is
        // 24.5, and the smallest round allowed then holds 18 cards, as 0.7 of it is 17.15.
        const double median = (sorted[4] + sorted[5]) / 2.0;
        for (size_t round = 0; round < cards.size(); ++round) {
            EXPECT_GE(static_cast<double>(cards[round]), 0.7 * median)
                << state.filename << "-" << round + 1 << " holds " << cards[round] << " cards, its state " << median;
        }
    }
}
