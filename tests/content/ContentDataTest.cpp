// Checks the generated data folder against the names the code looks up (content/names/*.txt) and against the
// rules of the game's readers: lists point at real files, atlas rectangles lie inside their sheets, texts are
// not empty, menus find their pictures, texts and fonts, and every XML file parses.
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

// The tests below share this reader and the folder name that follows. Both paths come from build
// macros, so the tests need no arguments.
const TDataFolder Data(SAUCELARK_DATA_DIR);
const std::string NamesFolder = std::string(SAUCELARK_SOURCE_DIR) + "/content/names/";

// Puts each problem on its own indented line. The text starts with a line break, so it can follow
// a heading such as "menus.txt:" directly, and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// A slash of either kind marks a name as a path into the data folder; without one it is looked up
// as a store key.
bool IsPath(const std::string& name)
{
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
}

// The whole text must be a number: "18" passes, while "18px" stops at 'p', "" consumes nothing and
// "0" is not above zero, so those three fail.
bool IsPositiveInteger(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && value > 0;
}

// One kind of name list and how a name of that kind is found in the data.
struct NameKind {
    std::string list;
    std::function<std::string(const std::string& name)> problem; // empty when the name resolves
};

// Reads the stores and text tables once and hands them to the checkers, which answer with a
// problem text for one name at a time. Adding a name list means adding a row here with its file
// name and a checker.
std::vector<NameKind> NameKinds()
{
    // Faults met while loading are dropped here because the ContentData tests load the same stores
    // and tables and report them. This test is left to report names that do not resolve.
    std::vector<std::string> ignored;
    // The checkers run after this function has returned, so they cannot refer to its locals. A
    // shared pointer keeps each map alive, and copying a checker into the std::function does not
    // copy the map.
    const auto images = std::make_shared<std::map<std::string, TDataFolder::StoreEntry>>(Data.ImageStore(ignored));
    const auto sounds = std::make_shared<std::map<std::string, TDataFolder::StoreEntry>>(Data.SoundStore(ignored));
    const auto texts = std::make_shared<std::map<std::string, std::string>>(Data.TextTable("generalText.xml", ignored));
    const auto sizes = std::make_shared<std::map<std::string, std::string>>(Data.TextTable("fontSize.xml", ignored));
    // Builds a checker for names that may be either a path or a store key. The word in "what"
    // appears in the message alone, so images and sounds can share the logic.
    auto storeOrFile = [](std::shared_ptr<std::map<std::string, TDataFolder::StoreEntry>> store, std::string what) {
        return [store, what](const std::string& name) -> std::string {
            if (IsPath(name)) {
                return Data.Resolve(name) ? "" : "the file " + name + " does not exist";
            }
            // Store keys are kept in upper case, so the name is raised before the lookup: "coin"
            // and "Coin" both look for "COIN".
            return store->count(UpperCase(name)) ? "" : name + " is not a key of the " + what + " store";
        };
    };
    // Existing and parsing is enough for these lists. The error text is already complete, with the
    // file name in it, so it is passed on unchanged.
    auto xmlFile = [](const std::string& name) -> std::string {
        std::string error;
        return Data.ParseXml(name, error) ? "" : error;
    };
    return {
        {"images.txt", storeOrFile(images, "image")},
        {"sounds.txt", storeOrFile(sounds, "sound")},
        {"textkeys.txt",
            [texts](const std::string& name) -> std::string {
                const auto found = texts->find(UpperCase(name));
                if (found == texts->end()) {
                    return name + " is not a key of generalText.xml";
                }
                // A key with an empty text gets its own message, so a gap in the table can be told
                // from a misspelt key.
                return found->second.empty() ? name + " has an empty text" : "";
            }},
        {"fonts.txt",
            [sizes](const std::string& name) -> std::string {
                // The named fonts share one font file and differ by their size entry, so the file
                // is checked before the size is looked up. If it is absent, every font name
                // reports it.
                if (!Data.Resolve("fonts/gamefont.otf")) {
                    return "fonts/gamefont.otf does not exist";
                }
                const auto found = sizes->find(UpperCase(name));
                if (found == sizes->end()) {
                    return name + " has no size in fontSize.xml";
                }
                return IsPositiveInteger(found->second) ? "" : name + " has the size '" + found->second + "'";
            }},
        {"menus.txt", xmlFile},
        {"layouts.txt", xmlFile},
        {"slides.txt", xmlFile},
        {"levels.txt", xmlFile},
        {"gamedata.txt", xmlFile},
    };
}

} // namespace

TEST(ContentNames, EveryNameTheCodeUsesResolves)
{
    for (const NameKind& kind : NameKinds()) {
        // ReadNameList gives an empty list for a file it cannot open, and an empty list has no
        // problems. Without this check a lost list would pass.
        ASSERT_TRUE(fs::exists(NamesFolder + kind.list)) << kind.list << " is missing";
        // Problems are gathered per list and reported together, so one run shows every bad name
        // instead of stopping at the first.
        std::vector<std::string> problems;
        for (const std::string& name : ReadNameList(NamesFolder + kind.list)) {
            const std::string problem = kind.problem(name);
            if (!problem.empty()) {
                problems.push_back(problem);
            }
        }
        EXPECT_TRUE(problems.empty()) << kind.list << ":" << Join(problems);
    }
}

TEST(ContentData, ImageAndSoundListsPointAtExistingFilesAndAtlasesFitTheirSheets)
{
    // Both loaders append to the same list, which also covers the atlases, since ImageStore reads
    // them as it meets them.
    std::vector<std::string> problems;
    const auto images = Data.ImageStore(problems);
    const auto sounds = Data.SoundStore(problems);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    // A store can be empty without any problem being recorded, for instance when the root has no
    // entries, so emptiness is tested separately.
    EXPECT_FALSE(images.empty());
    EXPECT_FALSE(sounds.empty());
    for (const auto& [key, entry] : images) {
        EXPECT_TRUE(Data.Resolve(entry.file)) << key << " from " << entry.description;
    }
}

TEST(ContentData, EveryXmlFileParses)
{
    int files = 0;
    // Walks the folder itself rather than a name list, so XML files that no list mentions are
    // parsed too.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Data.Root())) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        ++files;
        std::string error;
        // ParseXml resolves its argument from the data root, so the path found by the walk is
        // first made relative to that root.
        EXPECT_TRUE(Data.ParseXml(fs::relative(entry.path(), Data.Root()).string(), error)) << error;
    }
    // With no XML files the loop would check nothing and pass; the lower bound makes an empty or
    // half-generated folder fail.
    EXPECT_GE(files, 7);
}

TEST(ContentData, TextTablesHaveValuesAndColoursAreChannels)
{
    std::vector<std::string> problems;
    const auto texts = Data.TextTable("generalText.xml", problems);
    // TextTable keeps empty values without complaint, so they are looked for here and added to the
    // list that already holds its loading problems.
    for (const auto& [key, value] : texts) {
        if (value.empty()) {
            problems.push_back("generalText.xml: " + key + " is empty");
        }
    }
    const auto sizes = Data.TextTable("fontSize.xml", problems);
    // The colour channels share the table with the font sizes. Their names are written in upper
    // case because TextTable raises its keys.
    for (const char* channel : {"RED", "GREEN", "BLUE", "MOUSEOVERRED", "MOUSEOVERGREEN", "MOUSEOVERBLUE"}) {
        const auto found = sizes.find(channel);
        // An absent channel becomes -1, which falls outside 0-255, so the range test below reports
        // it as well.
        const int value = found == sizes.end() ? -1 : std::atoi(found->second.c_str());
        if (value < 0 || value > 255) {
            problems.push_back(std::string("fontSize.xml: ") + channel + " is not a colour channel 0-255");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Follows each listed menu from its root through the "buttons" groups to the single buttons. Every
// finding names its menu and is collected, so one broken menu does not hide the others.
TEST(ContentMenus, ButtonsFindTheirPicturesTextsAndFonts)
{
    std::vector<std::string> problems;
    const auto texts = Data.TextTable("generalText.xml", problems);
    const auto sizes = Data.TextTable("fontSize.xml", problems);
    for (const std::string& menu : ReadNameList(NamesFolder + "menus.txt")) {
        const TDataFolder::XmlDocument document = Data.ParseXmlWithRoot(menu, "menu", problems);
        // ParseXmlWithRoot has already recorded why it gave no document, so the loop can move on
        // without adding anything.
        if (!document) {
            continue;
        }
        xmlNode* root = xmlDocGetRootElement(document.get());
        int buttons = 0;
        for (xmlNode* group = root->children; group; group = group->next) {
            // The children of an XML node include the white space and notes between elements, so
            // the node type is tested before the name.
            if (group->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(group->name)) != "buttons") {
                continue;
            }
            for (xmlNode* button = group->children; button; button = button->next) {
                if (button->type != XML_ELEMENT_NODE) {
                    continue;
                }
                ++buttons;
                const std::string image = Attribute(button, "image");
                // A button needs a normal picture and one with "MO" at the end: image "play" needs
                // menus/play.png and menus/playMO.png. A button without the attribute asks for
                // "menus/.png" and is reported through the same check.
                std::vector<std::string> files = {"menus/" + image + ".png", "menus/" + image + "MO.png"};
                // The third picture is optional and is looked for when the button names one.
                if (!Attribute(button, "imagecheckfile").empty()) {
                    files.push_back("menus/" + Attribute(button, "imagecheckfile") + ".png");
                }
                for (const std::string& file : files) {
                    if (!Data.Resolve(file)) {
                        problems.push_back(menu + ": " + file + " does not exist");
                    }
                }
                const std::string key = Attribute(button, "key");
                // A button may go without a caption key, but a key that is given must lead to a
                // text. The count comes first because at() throws for an unknown key.
                if (!key.empty() && (!texts.count(UpperCase(key)) || texts.at(UpperCase(key)).empty())) {
                    problems.push_back(menu + ": the caption key " + key + " has no text");
                }
                const std::string font = Attribute(button, "font");
                if (!font.empty() && !sizes.count(UpperCase(font))) {
                    problems.push_back(menu + ": the font " + font + " has no size");
                }
            }
        }
        // A menu whose groups are absent or named differently would otherwise pass without one
        // button having been checked.
        if (buttons == 0) {
            problems.push_back(menu + ": no buttons");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Walks each listed show slide by slide, checking the picture and counting the effects. Problems
// carry the show and the slide's position, counted from 1.
TEST(ContentSlides, SlidesFindTheirPicturesAndHaveOneToThreePhases)
{
    std::vector<std::string> problems;
    for (const std::string& show : ReadNameList(NamesFolder + "slides.txt")) {
        const TDataFolder::XmlDocument document = Data.ParseXmlWithRoot(show, "slides", problems);
        if (!document) {
            continue;
        }
        xmlNode* root = xmlDocGetRootElement(document.get());
        int slides = 0;
        for (xmlNode* slide = root->children; slide; slide = slide->next) {
            if (slide->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(slide->name)) != "slide") {
                continue;
            }
            ++slides;
            const std::string label = show + " slide " + std::to_string(slides);
            const std::string picture = "graphics/" + Attribute(slide, "image");
            if (!Data.Resolve(picture)) {
                problems.push_back(label + ": " + picture + " does not exist");
            }
            int effects = 0;
            for (xmlNode* effect = slide->children; effect; effect = effect->next) {
                // The comparison yields 0 or 1, so adding it counts the matching children and
                // leaves other nodes out.
                effects += effect->type == XML_ELEMENT_NODE &&
                           std::string(reinterpret_cast<const char*>(effect->name)) == "transitioneffect";
            }
            if (effects < 1 || effects > 3) {
                problems.push_back(label + ": " + std::to_string(effects) + " transition effects, not 1 to 3");
            }
        }
        if (slides == 0) {
            problems.push_back(show + ": no slides");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Reads the settings file line by line as name=value. The names are kept twice: in a vector for
// their order, and in a map for looking up single values.
TEST(ContentData, ShippedSettingsListEveryKeyInOrderAndStartWindowed)
{
    const std::vector<std::string> keys = {"VERSION NO", "FULL SCREEN", "SOUND", "MUSIC", "SPEECH", "SOUND VOLUME",
        "MUSIC VOLUME", "SPEECH VOLUME", "FADE", "PARTICLES", "PORTAL SPLASH", "PORTAL SPLASH2", "INTRO", "VSYNC",
        "DRIVER", "SOUND DRIVER", "FULL SCREEN PROCESS PRIORITY", "FULL SCREEN THREAD PRIORITY",
        "WINDOWED PROCESS PRIORITY", "WINDOWED THREAD PRIORITY", "PROFILE NAME", "REGION", "SUB-REGION",
        "WIDESCREEN", "ASPECTRATIOMODE"};
    const std::optional<std::string> path = Data.Resolve("Default.ini");
    // The path is dereferenced on the next line, so the test has to stop here when the file is not
    // found.
    ASSERT_TRUE(path);
    std::ifstream file(*path);
    std::vector<std::string> names;
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(file, line)) {
        const size_t equals = line.find('=');
        // Without an equals sign the whole line becomes the name, with an empty value. Spaces are
        // not trimmed, so "SOUND =1" gives "SOUND " and does not match.
        const std::string name = UpperCase(line.substr(0, equals));
        names.push_back(name);
        values[name] = equals == std::string::npos ? "" : line.substr(equals + 1);
    }
    // Comparing the vectors checks order and number together: an absent, extra, repeated or moved
    // key fails, and so does a blank line, which adds an empty name.
    EXPECT_EQ(names, keys);
    EXPECT_EQ(values["FULL SCREEN"], "0");
}

TEST(ContentData, CardPicturesHaveTheirFrameSizes)
{
    struct Case {
        std::string file;
        int width;
        int height;
    };
    // The two atlases hold 13 frames across and 4 down, each the size of one card back: 13 * 102 =
    // 1326 pixels wide and 4 * 146 = 584 high.
    const std::vector<Case> cases = {
        {"graphics/cards/cardAtlas1.png", 13 * 102, 4 * 146},
        {"graphics/cards/cardAtlas2.png", 13 * 102, 4 * 146},
        {"graphics/cards/backcard1.png", 102, 146},
        {"graphics/cards/backcard2.png", 102, 146},
        {"graphics/cards/backcard3.png", 102, 146},
        {"graphics/cards/backcard4.png", 102, 146},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> path = Data.Resolve(c.file);
        // A failed ASSERT ends the whole test, so the cases after a missing or unreadable picture
        // are not looked at in that run.
        ASSERT_TRUE(path) << c.file;
        const auto size = TDataFolder::PngSize(*path);
        ASSERT_TRUE(size) << c.file << " is not a PNG";
        EXPECT_EQ(*size, std::make_pair(c.width, c.height)) << c.file;
    }
}

namespace {

// Screen coordinates with y growing downwards, so top is the smaller of the two vertical values.
struct TRect {
    double left, top, right, bottom;
    bool Overlaps(const TRect& other) const
    {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
        // ending at x = 100 leaves another starting at x = 100 free.
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// A "<word> left top right bottom" line of the level generator's settings.
std::optional<TRect> SettingsRect(const std::string& word)
{
    // If the settings cannot be opened, the loop never runs and the caller gets no rectangle.
    std::ifstream file(std::string(SAUCELARK_SOURCE_DIR) + "/content/levels/levelgen.txt");
    std::string line;
    while (std::getline(file, line)) {
        TRect rect{};
        char name[32] = {};
        // The limit of 31 leaves room for the terminator in name. All five fields must be read, so
        // "table 10 20" counts 3 and is skipped. The first complete line with the word wins.
        if (std::sscanf(line.c_str(), "%31s %lf %lf %lf %lf", name, &rect.left, &rect.top, &rect.right, &rect.bottom) == 5
            && word == name) {
            return rect;
        }
    }
    return std::nullopt;
}

// Leaves out text and comment nodes, so callers can loop over real elements. The pointers belong
// to the document and are valid as long as it lives.
std::vector<xmlNode*> ChildElements(xmlNode* parent)
{
    std::vector<xmlNode*> children;
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            children.push_back(child);
        }
    }
    return children;
}

} // namespace

// Layout sprites are whole pictures drawn centred on their position; labels name a text key unless label="false".
TEST(ContentLayouts, SpritesTextsAndFontsResolve)
{
    std::vector<std::string> problems;
    const auto images = Data.ImageStore(problems);
    const auto texts = Data.TextTable("generalText.xml", problems);
    // The list serves as the set of permitted font names here; that each of them has a usable size
    // is checked by the ContentNames test.
    const std::vector<std::string> fonts = ReadNameList(NamesFolder + "fonts.txt");
    std::set<std::string> fontNames;
    for (const std::string& font : fonts) {
        fontNames.insert(UpperCase(font));
    }
    for (const std::string& layout : ReadNameList(NamesFolder + "layouts.txt")) {
        const TDataFolder::XmlDocument document = Data.ParseXmlWithRoot(layout, "layout", problems);
        if (!document) {
            continue;
        }
        xmlNode* root = xmlDocGetRootElement(document.get());
        for (xmlNode* group : ChildElements(root)) {
            const std::string kind = reinterpret_cast<const char*>(group->name);
            for (xmlNode* element : ChildElements(group)) {
                const std::string id = Attribute(element, "id");
                // An image with its own path attribute is exempt; without one its id must be a key
                // of the image store.
                if (kind == "images" && Attribute(element, "path").empty() && !images.count(UpperCase(id))) {
                    problems.push_back(layout + ": the sprite " + id + " is not a picture of the image store");
                }
                if (kind != "texts") {
                    continue;
                }
                // A label without a font attribute gives an empty name, which the list cannot
                // contain, so the font is in effect required.
                if (!fontNames.count(UpperCase(Attribute(element, "font")))) {
                    problems.push_back(layout + ": the label " + id + " names the font '" + Attribute(element, "font")
                        + "', which is not a named font");
                }
                const auto text = texts.find(UpperCase(id));
                // Any spelling of "false" switches the text check off. A label with no such
                // attribute is checked, because its empty value differs from "FALSE".
                if (UpperCase(Attribute(element, "label")) != "FALSE" && (text == texts.end() || text->second.empty())) {
                    problems.push_back(layout + ": the label " + id + " has no text in generalText.xml");
                }
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// The play screen finds its places by id, and nothing it draws around the table may hide a card: every sprite
// lies on the 1024 x 768 screen, outside the table area and the stock strip of the level generator's settings.
TEST(ContentLayouts, GameLayoutHasThePlayScreenPlacesAndKeepsOffTheCards)
{
    const std::optional<TRect> table = SettingsRect("table");
    const std::optional<TRect> reserve = SettingsRect("reserve");
    // Both areas are dereferenced below, so the test cannot go on without them.
    ASSERT_TRUE(table && reserve) << "levelgen.txt names no table or reserve area";
    std::string error;
    TDataFolder::XmlDocument document = Data.ParseXml("xml/layouts/gameLayout.xml", error);
    ASSERT_TRUE(document) << error;
    std::vector<std::string> problems;
    const auto images = Data.ImageStore(problems);
    std::set<std::string> sprites;
    std::set<std::string> labels;
    const TRect screen{0, 0, 1024, 768};
    for (xmlNode* group : ChildElements(xmlDocGetRootElement(document.get()))) {
        for (xmlNode* element : ChildElements(group)) {
            const std::string id = Attribute(element, "id");
            const double x = std::atof(Attribute(element, "x").c_str());
            const double y = std::atof(Attribute(element, "y").c_str());
            if (std::string(reinterpret_cast<const char*>(group->name)) == "texts") {
                labels.insert(id);
                // Just the starting point of a label is tested, as its drawn size is not known
                // here. The point becomes a 1 x 1 rectangle so that Overlaps can be used: with the
                // table's left edge at 100, a label at x = 99 only touches it and passes.
                if (!(x >= 0 && x < 1024 && y >= 0 && y < 768) || (table->Overlaps({x, y, x + 1, y + 1}))) {
                    problems.push_back("the label " + id + " starts on the table or off the screen");
                }
                continue;
            }
            // The id is noted before its picture is looked up, so a sprite without a picture is
            // not also reported as absent at the end.
            sprites.insert(id);
            const auto entry = images.find(UpperCase(id));
            // Goes from id to store entry to file to size. Each step gives nothing if the one
            // before did, so the single test of size below covers all three failures.
            const std::optional<std::string> file = entry == images.end() ? std::nullopt : Data.Resolve(entry->second.file);
            const auto size = file ? TDataFolder::PngSize(*file) : std::nullopt;
            if (!size) {
                problems.push_back("the sprite " + id + " has no picture");
                continue;
            }
            // The position is the centre, so half the size goes to each side: 100 x 50 at (60, 40)
            // covers 10 to 110 and 15 to 65. Dividing by 2.0 keeps the half pixel of odd sizes.
            const TRect drawn{x - size->first / 2.0, y - size->second / 2.0, x + size->first / 2.0, y + size->second / 2.0};
            // Touching the border is permitted: a right edge of exactly 1024 still lies on the
            // screen.
            if (drawn.left < screen.left || drawn.top < screen.top || drawn.right > screen.right || drawn.bottom > screen.bottom) {
                problems.push_back("the sprite " + id + " leaves the screen");
            }
            if (drawn.Overlaps(*table) || drawn.Overlaps(*reserve)) {
                problems.push_back("the sprite " + id + " covers the table or the stock strip");
            }
        }
    }
    // These ids are compared as written in the layout, with upper and lower case distinct, unlike
    // the picture lookup above.
    for (const char* id : {"bar", "amount", "coins", "chefhat"}) {
        EXPECT_TRUE(sprites.count(id)) << "no sprite " << id;
    }
    for (const char* id : {"CASH_LOCATION", "MULTIPLIER_LOCATION", "LEVELNAME", "CARD_AMOUNTS_LOCATION", "CHEF_LOCATION",
             "STAR_LOCATION"}) {
        EXPECT_TRUE(labels.count(id)) << "no label " << id;
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}
