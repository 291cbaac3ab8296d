#pragma once

#include "framework/core/Image.h"

#include <memory>

#include <string>
#include <vector>

class TStateWriter;

class TMenu;
class TSprite;

// A visible button as automated runs see it: id (lower case), caption, top-left corner and size in design
// coordinates.
struct TButtonSpot
{
    std::string id;
    std::string caption;
    float x = 0;
    float y = 0;
    int w = 0;
    int h = 0;
    bool enabled = true;
};

// Base of every screen (title, map, play, store, ...). The main loop drives screens only through these virtual
// operations: Logic once per tick, Draw once per frame, and the load/start/kill calls of a screen switch.
class TScreen
{
public:
    virtual ~TScreen() = default;

    // Loads ImagePath + name as the full-screen background, handle at the top-left corner.
    virtual void ImageLoad(const std::string& name, int flags, int preload);
    virtual void HeaderLoad(const std::string& name, float x, float y, int preload);
    virtual void PreStart();
    virtual void ResetStops();
    virtual void Load();
    virtual void Start();
    virtual void CoreStart();
    virtual void PostFadeIn();
    virtual void PostFadeOut();
    virtual void Kill();
    virtual void Logic();
    virtual void Draw();
    // Called on Escape: sets the destination and answers the fade-out length in ms (0 = the standard fade).
    virtual int SetEscDestination();
    virtual void SpecificKeys();
    // Adds what an automated run may check about this screen to its state output.
    virtual void DescribeState(TStateWriter& state) const;
    // The visible buttons of the screen and its open dialogs, topmost last; the base lists the screen's menu.
    virtual void ListButtons(std::vector<TButtonSpot>& buttons) const;
    // True when nothing the player waits for is under way (for a script's "settle").
    virtual bool Settled() const { return true; }

    TImageRef Image;
    std::shared_ptr<TSprite> Header;
    std::string Ext = ".png";
    std::shared_ptr<TMenu> Menu;
    std::string name;
    int StopKill = 0;
    int StopInit = 0;
    TScreen* Destination = nullptr;
};

// The pseudo-screen whose arrival ends the program.
class TExitScreen : public TScreen
{
public:
    TExitScreen() { name = "exit"; }
};
