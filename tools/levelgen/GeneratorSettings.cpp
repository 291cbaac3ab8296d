/*
 * Reads the line-based settings text into TGeneratorSettings and answers lookups on the result.
 * TSettingsReader loads the file and starts a TParser, whose Run splits the text into lines and
 * passes each keyword to Line; a shape then takes further lines from the same stream. Check tests
 * what only the complete settings can show. The parser's own errors are returned as text in the
 * result, and the first one stops the parsing.
 */
#include "GeneratorSettings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

// Serves for one text only: the stream, the line counter and the result all move forward during
// Run.
class TParser {
public:
    TParser(const std::string& text, const std::string& name) : in(text), name(name) {}

    TSettingsResult Run();

private:
    bool Numbers(std::istringstream& words, std::vector<double>& values, size_t count);
    bool Fail(const std::string& what);
    bool Line(const std::string& keyword, std::istringstream& words);
    bool ReadShape(std::istringstream& words);
    bool Check();

    std::istringstream in;
    std::string name;
    // Run and ReadShape both take lines from the stream, so both must count them for error
    // messages to name the right line.
    int lineNumber = 0;
    TSettingsResult result;
};

// Returns false so that a caller can record the error and leave in one statement. Errors from
// Check carry the number of the last line read.
bool TParser::Fail(const std::string& what)
{
    result.error = name + " line " + std::to_string(lineNumber) + ": " + what;
    return false;
}

// Reads until a word is no number, then asks for the exact count and the end of the line. With a
// count of 2, "10 20 x" fails because reading stops before the x.
bool TParser::Numbers(std::istringstream& words, std::vector<double>& values, size_t count)
{
    values.clear();
    double value = 0;
    while (words >> value) {
        values.push_back(value);
    }
    if (values.size() != count || !words.eof()) {
        return Fail("expected " + std::to_string(count) + " numbers");
    }
    return true;
}

// The first line holds the name and any number of states; the rows of the drawing follow up to a
// line that is exactly "end". These rows do not pass through Run, so a '#' in them is a card and
// not a comment.
bool TParser::ReadShape(std::istringstream& words)
{
    TShape shape;
    if (!(words >> shape.name)) {
        return Fail("a shape needs a name");
    }
    for (std::string state; words >> state;) {
        shape.states.push_back(state);
    }
    for (std::string row; std::getline(in, row);) {
        ++lineNumber;
        if (row == "end") {
            if (shape.cells.empty()) {
                return Fail("shape " + shape.name + " has no cards");
            }
            result.settings.shapes.push_back(shape);
            return true;
        }
        for (int column = 0; column < static_cast<int>(row.size()); ++column) {
            const char cell = row[column];
            if (cell == '#' || (cell >= '1' && cell <= '9')) {
                // A '#' takes its z from its row, a digit gives it directly: in the third row,
                // where rows is still 2, '#' means 3 and '7' means 7.
                const int z = cell == '#' ? shape.rows + 1 : cell - '0';
                shape.cells.push_back({column, shape.rows, z});
            } else if (cell != '.') {
                return Fail(std::string("unknown shape cell '") + cell + "'");
            }
        }
        // Rows may differ in length; the longest sets the width. An empty row still counts in the
        // height.
        shape.columns = std::max(shape.columns, static_cast<int>(row.size()));
        ++shape.rows;
    }
    return Fail("shape " + shape.name + " has no 'end'");
}

bool TParser::Line(const std::string& keyword, std::istringstream& words)
{
    TGeneratorSettings& s = result.settings;
    std::vector<double> v;
    using TRule = std::pair<size_t, std::function<void()>>;
    // Each keyword maps to its count of numbers and an action that stores them. The actions read v
    // by reference, so the count must cover the highest index used. "reserve" and "curve" append
    // on each use, while the other keywords here overwrite, so their last line wins. Casts to
    // whole numbers drop the fraction.
    const std::map<std::string, TRule> numeric = {
        {"card", {2, [&] { s.area.cardSize = {v[0], v[1]}; }}},
        {"table", {4, [&] { s.area.table = {v[0], v[1], v[2], v[3]}; }}},
        {"reserve", {4, [&] { s.area.reserved.push_back({v[0], v[1], v[2], v[3]}); }}},
        {"deck", {2, [&] { s.deckX = int(v[0]), s.deckY = int(v[1]); }}},
        {"grid", {2, [&] { s.cellWidth = int(v[0]), s.cellHeight = int(v[1]); }}},
        {"seed", {1, [&] { s.seed = static_cast<std::uint64_t>(v[0]); }}},
        {"samples", {1, [&] { s.samples = std::max(1, int(v[0])); }}},
        {"budget", {1, [&] { s.budget = static_cast<long>(v[0]); }}},
        {"steps", {1, [&] { s.steps = std::max(1, int(v[0])); }}},
        {"variants", {1, [&] { s.variants = std::max(1, int(v[0])); }}},
        {"shapetries", {1, [&] { s.shapeTries = std::max(0, int(v[0])); }}},
        {"tilt", {2, [&] { s.tiltShare = v[0], s.tiltAngle = int(v[1]); }}},
        {"curve", {8, [&] { s.curve.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}); }}},
        {"floor", {1, [&] { s.floor = v[0]; }}},
        {"mix", {1, [&] { s.mixState = int(v[0]); }}},
    };
    if (const auto rule = numeric.find(keyword); rule != numeric.end()) {
        // The action runs only after the count is confirmed, so a bad line changes no setting.
        if (!Numbers(words, v, rule->second.first)) {
            return false;
        }
        rule->second.second();
        return true;
    }
    if (keyword == "food") {
        TFoodStart food;
        if (!(words >> food.kind >> food.state)) {
            return Fail("food needs a blocker name and a state");
        }
        s.foods.push_back(food);
        return true;
    }
    if (keyword == "quickplay") {
        TQuickPlay quick;
        // The shape name is not looked up yet, so a quickplay line may stand before its shape;
        // Check does it at the end.
        if (!(words >> quick.file >> quick.shape)) {
            return Fail("quickplay needs a file name and a shape");
        }
        s.quickPlays.push_back(quick);
        return true;
    }
    if (keyword == "shape") {
        return ReadShape(words);
    }
    return Fail("unknown setting '" + keyword + "'");
}

bool TParser::Check()
{
    const TGeneratorSettings& s = result.settings;
    if (s.curve.empty()) {
        return Fail("no curve keys");
    }
    for (size_t i = 1; i < s.curve.size(); ++i) {
        // Equal states are refused too, because CurveAt divides by the distance between
        // neighbouring keys.
        if (s.curve[i].state <= s.curve[i - 1].state) {
            return Fail("curve keys must rise in state");
        }
    }
    for (const TQuickPlay& quick : s.quickPlays) {
        if (!s.FindShape(quick.shape)) {
            return Fail("quick-play shape '" + quick.shape + "' is not defined");
        }
    }
    return true;
}

TSettingsResult TParser::Run()
{
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const size_t comment = line.find('#');
        if (comment == 0) {
            continue;
        }
        // Without a '#' the position is npos and the whole line is kept; "seed 7 # note" is cut to
        // "seed 7 ".
        std::istringstream words(line.substr(0, comment));
        std::string keyword;
        if (!(words >> keyword)) {
            continue;
        }
        if (!Line(keyword, words)) {
            return result;
        }
    }
    result.ok = Check();
    return result;
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

// Straight-line interpolation between the two keys around the position, held at the first and last
// key outside them. The curve must not be empty, which Check ensures for parsed settings. With
// keys at states 10 and 20 holding 20 and 30 cards, position 15 gives t = 0.5 and 25 cards.
TCurveKey TGeneratorSettings::CurveAt(double position) const
{
    if (position <= curve.front().state) {
        return curve.front();
    }
    for (size_t i = 1; i < curve.size(); ++i) {
        if (position <= curve[i].state) {
            const TCurveKey& a = curve[i - 1];
            const TCurveKey& b = curve[i];
            const double t = (position - a.state) / (b.state - a.state);
            // The values are listed in the field order of TCurveKey, so a change there must be
            // matched here.
            return {position,
                    Lerp(a.cards, b.cards, t),
                    Lerp(a.depth, b.depth, t),
                    Lerp(a.hats, b.hats, t),
                    Lerp(a.peeks, b.peeks, t),
                    Lerp(a.blockers, b.blockers, t),
                    Lerp(a.shareLow, b.shareLow, t),
                    Lerp(a.shareHigh, b.shareHigh, t)};
        }
    }
    return curve.back();
}

// Returns the first shape of that name, so a later duplicate is not found, or null when there is
// none. The pointer leads into the shapes vector and ends when that vector reallocates.
const TShape* TGeneratorSettings::FindShape(const std::string& shapeName) const
{
    for (const TShape& shape : shapes) {
        if (shape.name == shapeName) {
            return &shape;
        }
    }
    return nullptr;
}

TSettingsResult TSettingsReader::Parse(const std::string& text, const std::string& name)
{
    return TParser(text, name).Run();
}

// The path doubles as the name in error messages. An empty file is read as empty text and then
// fails in Check for want of curve keys.
TSettingsResult TSettingsReader::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TSettingsResult failed;
        failed.error = path + ": cannot be read";
        return failed;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}
