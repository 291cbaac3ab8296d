#pragma once

#include "framework/core/Screen.h"
#include "framework/widgets/Button.h"

#include <memory>
#include <string>
#include <vector>

class TGameSound;
struct TMenuFile;

// A named list of buttons: lays them out, runs them each tick and remembers which one the mouse is over and
// which one was clicked, so a screen or dialog can ask Clicked("name"). Usually built from a menu file.
class TMenu
{
public:
    std::vector<std::shared_ptr<TButton>> Buttons; // in insertion order
    float x = 0; // origin; after CalcLeft/CalcTop the buttons' left and top edges
    float y = 0;
    float OX = 0;
    float OY = 0;
    int w = 0;
    int h = 0; // also grows as buttons are stacked
    std::string MouseOverName;
    std::string ClickedName;
    std::shared_ptr<TGameSound> SoundMouseOver;
    std::shared_ptr<TGameSound> SoundClick;
    int NextY = 0;
    int Gap = 0;
    int AddGap = 0;
    int NoSound = 0;
    int Shadow = 0;
    float ShadowX = 3;
    float ShadowY = 3;
    float ShadowAlpha = 0.5f;
    int ClearClickedName = 1;   // Clicked(name) consumes the click
    int ClearMouseOverName = 0; // MouseOver(name) consumes the state
    int AcceptInput = 1;        // 0 freezes the menu; fixed glows still fade

    // Sounds are SoundPath + name + the menu sound extension; empty names load nothing.
    static std::shared_ptr<TMenu> Create(const std::string& soundMO, const std::string& soundClick, float startX,
                                         float startY, int gap);
    void Init(const std::string& soundMO, const std::string& soundClick, float startX, float startY, int gap);

    std::shared_ptr<TButton> AddNew(const std::string& imageName, const std::string& imageMO,
                                    const std::string& buttonName, int frameW, int frameH, int frames,
                                    const std::string& checkImage, int addShadow);
    std::shared_ptr<TButton> DoAddNew(const std::string& imageName, const std::string& imageMO,
                                      const std::string& buttonName, int frameW, int frameH, int frames,
                                      const std::string& checkImage, int addShadow);
    void IncreaseHeight(const TButton& button);
    // AddNew(image, image + "MO", name, 0, 0, 1, "", 1).
    std::shared_ptr<TButton> AddQuick(const std::string& imageName, const std::string& buttonName);
    // AddQuick, plus image + "_disabled" and image + "_down" (200 ms) when those files exist.
    std::shared_ptr<TButton> AddQuickAuto(const std::string& imageName, const std::string& buttonName);
    // Two buttons side by side on one row; prefix (upper-cased) goes before both names.
    void AddPair(const std::string& image1, const std::string& image2, int gapX, const std::string& prefix);
    // Appends a button built elsewhere, as it is (no placement, no sounds).
    void Add(std::shared_ptr<TButton> button);
    // The first button of that name in any letter case, or none.
    std::shared_ptr<TButton> FindButton(const std::string& buttonName) const;
    // Appends the active buttons that show (for automated runs).
    void ListButtons(std::vector<TButtonSpot>& buttons) const;

    float CalcLeft();
    float CalcTop();
    int CalcWidth();
    int CalcHeight();
    void SetX(float newX);
    void SetY(float newY);
    void CentreHoriz();
    void CentreVert();
    void Centre();
    void MakeColumn(int gap);
    // Side by side; then the top edge goes to rowY unless it is 0.
    void MakeRow(int gap, int rowY);
    // Rows of perRow buttons; perRow below 1 leaves the menu as it is.
    void MakeRows(int gap, int perRow);
    void SetPairX(const std::string& name1, const std::string& name2, float newX);
    void ScaleMenu(float scaleX, float scaleY);
    void StoreOriginalCoords();

    void SetShadow(int on, float shadowX, float shadowY, float alpha);
    void ResetShadow();
    void ChangeShadow(int on, float shadowX, float shadowY, float alpha);
    void SetAlpha(float alpha);
    void SetButtonCaptionRoundCoords(int round, int roundX, int roundY);
    void ClearStates();
    void ClearGlow();
    void ClearMouseClick();
    void ClearMouseOver();
    void ClearScale();
    void Precache();
    void Kill();

    // Runs every button once; answers 1 when input was processed, 0 while frozen or during the screen fade.
    int Manage(float offx, float offy);
    int ManageNoSound(float offx, float offy);
    void ManageFixedGlowOnly();
    void ManageScaleOnMO();
    void Draw(float offx, float offy);

    // 1 when the named button was clicked in the last Manage; consumes the click while ClearClickedName is set.
    int Clicked(const std::string& buttonName);
    // As Clicked, but 0 for a button that is disabled or inactive: for screens that must refuse such clicks.
    int ClickedEnabled(const std::string& buttonName);
    int MouseOver(const std::string& buttonName);

private:
    void PlaceInRows(int gap, int perRow);
};

// Builds a menu from DataPrefix + "data/xml/menus/" + fileName. An unreadable file is fatal with
// "Can not load menu file: " + path, another root with "Not a menu file!", bad values with a message naming the
// file and the button.
std::shared_ptr<TMenu> LoadMenuFile(const std::string& fileName);
// Builds a menu from what a menu file said.
std::shared_ptr<TMenu> BuildMenu(const TMenuFile& file);
