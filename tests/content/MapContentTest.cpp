// Checks the campaign map's data against the outlines the map picture is drawn from: every state of the state
// list has an outline, its marker lies inside that outline and inside the part of the map that scrolls into
// view, and its flag picture exists at the size the dialogs lay out.
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

const TDataFolder Data(SAUCELARK_DATA_DIR);

struct TPoint
{
    double x = 0;
    double y = 0;
};
using TRing = std::vector<TPoint>;

// State file name -> rings, from content/art/map/outlines.txt.
std::map<std::string, std::vector<TRing>> ReadOutlines()
{
    std::ifstream file(std::string(SAUCELARK_SOURCE_DIR) + "/content/art/map/outlines.txt");
    std::map<std::string, std::vector<TRing>> outlines;
    std::vector<TRing>* rings = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "state") {
            std::string name;
            words >> name;
            rings = &outlines[name];
        } else if (keyword == "coast") {
            rings = nullptr;
        } else if (keyword == "ring" && rings != nullptr) {
            TRing ring;
            std::string pair;
            while (words >> pair) {
                const size_t comma = pair.find(',');
                ring.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
            }
            rings->push_back(ring);
        }
    }
    return outlines;
}

// Even-odd rule over all rings, so holes count as outside.
bool Inside(TPoint point, const std::vector<TRing>& rings)
{
    bool inside = false;
    for (const TRing& ring : rings) {
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const TPoint a = ring[i];
            const TPoint b = ring[j];
            if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
    }
    return inside;
}

TEST(MapContent, InsideTestSeesASquareWithAHole)
{
    const std::vector<TRing> square = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
    EXPECT_TRUE(Inside({2, 2}, square));
    EXPECT_FALSE(Inside({5, 5}, square));
    EXPECT_FALSE(Inside({12, 5}, square));
}

TEST(MapContent, EveryMarkerSitsOnItsStateInsideTheScrollableMapAndHasItsFlag)
{
    const auto outlines = ReadOutlines();
    ASSERT_EQ(outlines.size(), 49u) << "48 states and the capital district";
    std::vector<std::string> problems;
    auto document = Data.ParseXmlWithRoot("text/levels.xml", "levels", problems);
    ASSERT_TRUE(document) << problems.front();
    int states = 0;
    for (xmlNode* node = xmlDocGetRootElement(document.get())->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "level") {
            continue;
        }
        ++states;
        const std::string name = Attribute(node, "filename");
        const TPoint marker{std::stod(Attribute(node, "x")), std::stod(Attribute(node, "y"))};
        const auto outline = outlines.find(name);
        if (outline == outlines.end()) {
            problems.push_back(name + " has no outline");
            continue;
        }
        if (!Inside(marker, outline->second)) {
            problems.push_back(name + ": the marker is not on the state");
        }
        // The map scrolls over x 0..2048 and y 335..1753; a marker needs room for its picture inside that.
        if (marker.x < 40 || marker.x > 2008 || marker.y < 375 || marker.y > 1713) {
            problems.push_back(name + ": the marker lies where the map never scrolls to");
        }
        const auto flag = Data.Resolve("graphics/map/flags/" + name + "_flag.png");
        const auto size = flag ? TDataFolder::PngSize(*flag) : std::nullopt;
        if (!size || *size != std::make_pair(120, 80)) {
            problems.push_back(name + ": no 120 x 80 flag");
        }
    }
    EXPECT_EQ(states, 48);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

} // namespace
