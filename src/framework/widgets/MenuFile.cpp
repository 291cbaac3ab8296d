/*
 * Turns a parsed XML document into plain menu data and creates no widgets. ReadMenuFile checks the
 * root, reads its attributes and then walks the elements of each "buttons" group in document
 * order. Every element gets its own TAttributeReader, which notes the first number out of range
 * while reading goes on, and the element is refused at the end. The first refused element ends the
 * whole read, and its message travels back in the failed result for the caller to report.
 */
#include "framework/widgets/MenuFile.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

#include <cmath>

namespace
{
// The reading of one element: its number attributes are checked as they are read, and the first problem is kept
// so that the caller can name the element in the message.
class TAttributeReader
{
public:
    explicit TAttributeReader(const TXmlElement& element) : element(element) {}

    std::string Text(const std::string& name) const { return element.Attribute(name); }
    bool Given(const std::string& name) const { return !element.Attribute(name).empty(); }

    int Int(const std::string& name, int low, int high)
    {
        const std::string text = Text(name);
        const int value = ReadInt(text);
        // The value is returned even when it is out of range, so callers must look at Problem
        // before using it.
        if (value < low || value > high)
            Complain(name, text, low, high);
        return value;
    }

    float Float(const std::string& name, double low, double high)
    {
        const std::string text = Text(name);
        const double value = ReadFloat(text);
        // The finite test is needed because NaN passes both range comparisons.
        if (!std::isfinite(value) || value < low || value > high)
        {
            Complain(name, text, low, high);
            return 0.0f;
        }
        return static_cast<float>(value);
    }

    // A distance that is applied only when the attribute is present and not empty.
    std::optional<float> OptionalDistance(const std::string& name)
    {
        if (!Given(name))
            return std::nullopt;
        return Float(name, -MaxMenuDistance, MaxMenuDistance);
    }

    // r, g, b (or mr, mg, mb): none when all three are empty, so the game's menu colour applies.
    std::optional<TColor> Colour(const std::string& prefix)
    {
        // One component is enough to make a colour; the others are then read from their empty
        // text.
        if (!Given(prefix + "r") && !Given(prefix + "g") && !Given(prefix + "b"))
            return std::nullopt;
        TColor colour;
        colour.r = Int(prefix + "r", 0, 255);
        colour.g = Int(prefix + "g", 0, 255);
        colour.b = Int(prefix + "b", 0, 255);
        colour.a = 1.0f;
        return colour;
    }

    const std::string& Problem() const { return problem; }

private:
    template <typename TNumber>
    void Complain(const std::string& name, const std::string& text, TNumber low, TNumber high)
    {
        // Later problems are dropped. A shadowalpha of 2 gives: shadowalpha="2" is outside 0..1
        if (problem.empty())
            problem = name + "=\"" + text + "\" is outside " + Format(low) + ".." + Format(high);
    }

    static std::string Format(double value)
    {
        std::string text = std::to_string(value);
        // Trailing zeros go first and then a bare point: 0.500000 becomes 0.5, and 100.000000
        // becomes 100. and then 100. The point protects the zeros before it.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    // Whole numbers need their own version, since trimming zeros without a point would turn 100
    // into 1.
    static std::string Format(int value) { return std::to_string(value); }

    TXmlElement element;
    std::string problem;
};

bool IsFalseWord(const std::string& text)
{
    const std::string upper = ToUpperAscii(text);
    // Empty text is not a false word, so a button without addShadow takes the menu's shadow.
    return upper == "FALSE" || upper == "0";
}

int AlignmentOf(const std::string& text)
{
    const std::string upper = ToUpperAscii(text);
    if (upper == "LEFT")
        return 0;
    if (upper == "RIGHT")
        return 2;
    // Other text, empty or misspelt, falls back to 1 without a complaint.
    return 1;
}

TResult<TMenuFileButton> ReadButton(const TXmlElement& element, int number)
{
    TAttributeReader attributes(element);
    TMenuFileButton button;
    button.image = attributes.Text("image");
    button.action = attributes.Text("action");
    const std::string label = "button " + std::to_string(number) +
                              (button.action.empty() ? "" : " (" + button.action + ")");
    if (button.image.empty())
        return TResult<TMenuFileButton>::Failure(label + " has no image");
    button.checkImage = attributes.Text("imagecheckfile");
    button.takeMenuShadow = !IsFalseWord(attributes.Text("addShadow"));
    // Stricter than addShadow: only the exact text 0 counts here, and the word false does not.
    button.shadowOff = attributes.Text("shadow") == "0";
    button.key = attributes.Text("key");
    button.text = element.Text();
    button.font = ToUpperAscii(attributes.Text("font"));
    button.colour = attributes.Colour("");
    button.mouseOverColour = attributes.Colour("m");
    button.alignment = AlignmentOf(attributes.Text("alignment"));
    button.offsetX = attributes.OptionalDistance("offsetX");
    button.offsetY = attributes.OptionalDistance("offsetY");
    button.x = attributes.OptionalDistance("x");
    button.y = attributes.OptionalDistance("y");
    button.moveByX = attributes.OptionalDistance("moveByX");
    button.moveByY = attributes.OptionalDistance("moveByY");
    // One check after all the reads covers every number above, so it must stay behind the last of
    // them.
    if (!attributes.Problem().empty())
        return TResult<TMenuFileButton>::Failure(label + ": " + attributes.Problem());
    return button;
}

TStatus ReadRoot(const TXmlElement& root, TMenuFile& menu)
{
    TAttributeReader attributes(root);
    const int limit = static_cast<int>(MaxMenuDistance);
    // The test keeps a missing x apart from x="0": BuildMenu moves the menu only when a value is
    // set.
    if (attributes.Given("x"))
        menu.x = attributes.Int("x", -limit, limit);
    if (attributes.Given("y"))
        menu.y = attributes.Int("y", -limit, limit);
    if (attributes.Given("gap"))
        menu.gap = attributes.Int("gap", 0, limit);
    menu.shadow = attributes.Int("shadow", -limit, limit);
    menu.shadowX = attributes.Int("shadowx", -limit, limit);
    menu.shadowY = attributes.Int("shadowy", -limit, limit);
    menu.shadowAlpha = attributes.Float("shadowalpha", 0.0, 1.0);
    if (!attributes.Problem().empty())
        return TStatus::Failure("menu: " + attributes.Problem());
    return {};
}
} // namespace

TResult<TMenuFile> ReadMenuFile(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    // The root name matches in any letter case, but the "buttons" groups below must match exactly.
    if (!root.Valid() || ToLowerAscii(root.Name()) != "menu")
        return TResult<TMenuFile>::Failure("Not a menu file!");
    TMenuFile menu;
    const TStatus rootRead = ReadRoot(root, menu);
    if (!rootRead)
        return TResult<TMenuFile>::Failure(rootRead.Error());
    for (const TXmlElement& child : root.Children())
    {
        // Other children of the root are skipped without an error, while elements inside a group
        // are read as buttons whatever their name.
        if (child.Name() != "buttons")
            continue;
        for (const TXmlElement& element : child.Children())
        {
            // Numbering starts at 1 and runs on across groups: after two buttons in the first
            // group, the next group starts with button 3.
            TResult<TMenuFileButton> button = ReadButton(element, static_cast<int>(menu.buttons.size()) + 1);
            if (!button)
                return TResult<TMenuFile>::Failure(button.Error());
            menu.buttons.push_back(std::move(button.Value()));
        }
    }
    return menu;
}
