#pragma once

#include "support/TempFolder.h"

#include <string>

// Design-pixel places of the widget gallery's buttons and of the parts of its dialogs, shared by the headless
// gallery runs. Dialogs open centred on the screen.
namespace GalleryPlaces
{
// "Buttons" board (from the gallery menu file).
constexpr const char* Options = "190 256";
constexpr const char* Disabled = "190 328";
constexpr const char* Hints = "190 392";
// "Dialogs" board.
constexpr const char* MessageButton = "512 184";
constexpr const char* YesNoButton = "512 250";
constexpr const char* TextButton = "512 316";
constexpr const char* ListButton = "512 382";
constexpr const char* SliderButton = "512 448";
constexpr const char* TooltipButton = "512 514";
constexpr const char* PlayersButton = "512 580";
// "Effects" board.
constexpr const char* SlideShowButton = "834 400";
constexpr const char* ParticlesButton = "834 466";
// Inside the open dialogs.
constexpr const char* OKInMessage = "512 425";
constexpr const char* YesInDialog = "382 425";
constexpr const char* NoInDialog = "642 425";
constexpr const char* OKInTextDialog = "382 447";
constexpr const char* SecondListEntry = "400 361";
constexpr const char* OKInList = "512 485";
constexpr const char* SliderNearEnd = "640 373"; // 95 % along the knob's travel
constexpr const char* OKInSlider = "512 440";
} // namespace GalleryPlaces

// A script for a headless run built step by step: each step runs a given number of ticks after the previous one.
class TGalleryScript
{
public:
    // The first step runs once the gallery has faded in.
    explicit TGalleryScript(int firstTick = 300) : tick(firstTick) {}

    TGalleryScript& After(int ticks, const std::string& line)
    {
        tick += ticks;
        text += "at " + std::to_string(tick) + "\n" + line + "\n";
        return *this;
    }
    TGalleryScript& Click(int ticks, const std::string& place) { return After(ticks, "click " + place); }
    TGalleryScript& Move(int ticks, const std::string& place) { return After(ticks, "move " + place); }
    // The text field takes one character a tick: one character per step.
    TGalleryScript& Type(int ticks, const std::string& word)
    {
        for (char c : word)
            After(ticks, "type " + std::string(1, c));
        return *this;
    }
    // Writes the state to <folder>/<name>.json.
    TGalleryScript& State(int ticks, const TTempFolder& folder, const std::string& name)
    {
        return After(ticks, "state " + folder.Root() + name + ".json");
    }
    std::string Finish(int ticks = 20)
    {
        After(ticks, "quit");
        return text;
    }
    int Tick() const { return tick; }
    // The steps so far, one command a line, for a live run that goes on from there.
    const std::string& Text() const { return text; }

private:
    int tick;
    std::string text;
};

// The text of a string field of a state file ("" when it is missing); enough for the gallery's plain values.
inline std::string StateField(const std::string& json, const std::string& key)
{
    const std::string marker = "\"" + key + "\": ";
    const std::size_t start = json.find(marker);
    if (start == std::string::npos)
        return "<no " + key + ">";
    std::size_t from = start + marker.size();
    if (json[from] != '"')
        return json.substr(from, json.find_first_of(",}", from) - from);
    std::string value;
    for (++from; from < json.size() && json[from] != '"'; ++from)
        value += json[from] == '\\' && from + 1 < json.size() ? json[++from] : json[from];
    return value;
}
