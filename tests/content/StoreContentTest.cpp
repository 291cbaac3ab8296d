// Checks the shipped store list: twelve permanent items that fit the store's four-by-three grid, each with its
// picture in the image store and its three texts, the three tools with one use, and no wild card.
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const TDataFolder Data(SAUCELARK_DATA_DIR);
}

TEST(StoreContent, TwelvePermanentItemsWithPicturesAndTexts)
{
    // One list gathers everything, including what ImageStore and TextTable report while they build
    // their tables, so an unrelated missing picture also fails this test and a single run shows
    // all faults.
    std::vector<std::string> problems;
    const auto images = Data.ImageStore(problems);
    const auto texts = Data.TextTable("generalText.xml", problems);
    auto document = Data.ParseXmlWithRoot("graphics/store/store.xml", "store", problems);
    ASSERT_TRUE(document) << problems.front();
    const std::set<std::string> permanent = {"MENUBOARD", "MICROWAVE", "MIXER", "GOGGLES", "FRYPAN", "SAUCEPAN",
                                             "LADLE", "BLENDER", "EGGTIMER", "PEPPERGRINDER", "CLEAVER", "WOODENSPOON"};
    std::set<std::string> seen;
    // The outer loop needs no type check: whitespace text between elements has no children, so the
    // inner loop simply does not run for it.
    for (xmlNode* items = xmlDocGetRootElement(document.get())->children; items; items = items->next)
        for (xmlNode* item = items->children; item; item = item->next)
        {
            if (item->type != XML_ELEMENT_NODE)
                continue;
            const std::string code = UpperCase(Attribute(item, "codeName"));
            // The order of the two tests matters: an unknown code stops before the insert, so
            // `seen` holds permanent names only and a size of 12 at the end proves that none is
            // absent.
            if (!permanent.count(code) || !seen.insert(code).second)
                problems.push_back(code + " is not a permanent item or repeats");
            if (!images.count(UpperCase(Attribute(item, "imageBankName"))))
                problems.push_back(code + ": no picture " + Attribute(item, "imageBankName"));
            for (const char* key : {"nameKey", "descKey", "toolTipDescKey"})
            {
                const auto text = texts.find(UpperCase(Attribute(item, key)));
                if (text == texts.end() || text->second.empty())
                    problems.push_back(code + ": no text for " + Attribute(item, key));
            }
            if (Attribute(item, "uses") != "1")
                problems.push_back(code + ": uses is not 1");
            // atoi gives 0 for text that is not a number, so such a cost is reported just like a
            // zero or negative one.
            if (std::atoi(Attribute(item, "cost").c_str()) <= 0)
                problems.push_back(code + ": no price");
        }
    EXPECT_EQ(seen.size(), 12u);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}
