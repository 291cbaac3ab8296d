// Checks the results panel of a campaign round: its layout names the panel picture, every tally the overlay fills
// and the places the stars and the praise go to, all on the panel; its buttons lie on the panel's paper, with room
// for the SKIP button a lost round adds beside OK.
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace
{
const TDataFolder Data(SAUCELARK_DATA_DIR);

double Number(xmlNode* node, const char* name)
{
    return std::atof(Attribute(node, name).c_str());
}

std::vector<xmlNode*> Children(xmlNode* parent)
{
    std::vector<xmlNode*> children;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            children.push_back(child);
    return children;
}
} // namespace

TEST(ResultsContent, ThePanelHoldsTheTalliesStarsAndButtons)
{
    std::vector<std::string> problems;
    auto layout = Data.ParseXmlWithRoot("xml/layouts/levelCompleteLayout.xml", "layout", problems);
    ASSERT_TRUE(layout) << problems.front();
    xmlNode* root = xmlDocGetRootElement(layout.get());
    const std::optional<std::string> picture = Data.Resolve("graphics/" + Attribute(root, "path"));
    ASSERT_TRUE(picture) << "no panel picture " << Attribute(root, "path");
    const auto size = TDataFolder::PngSize(*picture);
    ASSERT_TRUE(size);
    // The panel is drawn centred on the root's place; its paper lies 12 pixels inside the rim.
    const double left = Number(root, "x") - size->first / 2.0;
    const double top = Number(root, "y") - size->second / 2.0;
    const double right = left + size->first;
    const double bottom = top + size->second;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, 1024);
    EXPECT_LE(bottom, 768);
    const auto onPanel = [&](double x, double y) { return x > left && x < right && y > top && y < bottom; };

    std::set<std::string> labels;
    std::map<std::string, std::pair<double, double>> markers;
    for (xmlNode* group : Children(root))
        for (xmlNode* element : Children(group))
        {
            const std::string id = Attribute(element, "id");
            if (std::string(reinterpret_cast<const char*>(group->name)) == "texts")
                labels.insert(id);
            else
                markers[id] = {Number(element, "x"), Number(element, "y")};
            if (!onPanel(Number(element, "x"), Number(element, "y")))
                problems.push_back(id + " is not on the panel");
        }
    for (const char* tally : {"TITLE", "COINS", "STAR_BONUS", "MULTIPLIER", "ROUND_TOTAL", "TOTAL_CASH",
                              "BIGGEST_COMBO", "PERFECTS_THIS_LEVEL"})
        EXPECT_TRUE(labels.count(tally)) << "no label " << tally;
    for (const char* marker : {"star", "welldone"})
        EXPECT_TRUE(markers.count(marker)) << "no place for " << marker;

    auto menu = Data.ParseXmlWithRoot("xml/menus/levelComplete.xml", "menu", problems);
    ASSERT_TRUE(menu) << problems.front();
    std::map<std::string, std::pair<double, double>> buttons; // action: left, top
    double width = 0;
    double height = 0;
    for (xmlNode* group : Children(xmlDocGetRootElement(menu.get())))
        for (xmlNode* button : Children(group))
        {
            const auto look = Data.Resolve("menus/" + Attribute(button, "image") + ".png");
            const auto lookSize = look ? TDataFolder::PngSize(*look) : std::nullopt;
            ASSERT_TRUE(lookSize) << Attribute(button, "action");
            width = lookSize->first;
            height = lookSize->second;
            buttons[UpperCase(Attribute(button, "action"))] = {Number(button, "x"), Number(button, "y")};
        }
    for (const char* action : {"OK", "MAP", "SHOP"})
        ASSERT_TRUE(buttons.count(action)) << "no button " << action;
    // With SKIP a step right of OK the row, centred again, must still fit on the paper.
    const double step = buttons["OK"].first - buttons["MAP"].first;
    double rowLeft = buttons["OK"].first + step;
    double rowRight = rowLeft + width;
    for (const auto& [action, place] : buttons)
    {
        rowLeft = std::min(rowLeft, place.first);
        rowRight = std::max(rowRight, place.first + width);
        if (place.second < top + 12 || place.second + height > bottom - 12)
            problems.push_back(action + " is not on the panel's paper");
    }
    EXPECT_GE(step, width) << "the buttons overlap";
    EXPECT_LE(rowRight - rowLeft, size->first - 24) << "four buttons do not fit on the paper";
    EXPECT_TRUE(problems.empty()) << problems.front();
}
