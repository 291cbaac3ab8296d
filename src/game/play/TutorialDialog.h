#pragma once

#include "framework/widgets/DialogOK.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TProfile;

// Where a teaching panel's picture keeps its title, its text and its size, counted from its top-left corner.
struct TTeachingArt
{
    const char* picture; // image store name
    const char* menuFile; // the buttons, placed on the picture
    int width;
    int height;
    int titleCentreY; // the middle of the title plate
    int titleWidth;   // the widest title the plate holds
    int textTop;      // the paper between the title band and the dashed line above the button
    int textBottom;
};

// The panel both teaching dialogs share: its picture with the title on the plate at the top, the text centred on
// the paper under it and the buttons of its menu file under the dashed line.
class TTeachingPanel : public TDialogOK
{
public:
    TTeachingArt art{};

    // The buttons of the art's menu file; OK closes.
    void MenuCreate() override;
    // The menu file's buttons sit where it says on the picture.
    void MenuPosition() override;
    void CalcSize() override;
    void SetLabelsXY() override;
    // The picture has its own copper rim.
    void DoDrawHighlight() override {}

protected:
    // The picture (fatal when the store lacks it while missing pictures are reported), title and text in teal.
    void Dress(const std::string& title, int textWidth);

private:
    float TitleHeight() const;
    std::vector<std::pair<float, float>> buttonSpots; // each button's place on the picture
};

// A tutorial page over the table: its title over the page text and an OK button. The play screen raises pages
// through ShowTutorial, which shows each page once per profile.
class TTutorialDialog : public TTeachingPanel
{
public:
    static constexpr int TextWidth = 440;
    static constexpr TTeachingArt Art{"dialogYesNo", "tutorialDialog.xml", 540, 340, 41, 276, 84, 250};

    int index = 0;

    // The page's dialog: title from titleKey (or "TUTORIAL"), body "TUTORIAL_" + index with "@1" replaced by text.
    static std::shared_ptr<TTutorialDialog> CreateTutorial(int index, const std::string& text,
                                                           const std::string& titleKey);
    // A panel dressed like a page, with the given body text under the title of titleKey.
    static std::shared_ptr<TTutorialDialog> CreateNote(const std::string& body, const std::string& titleKey);
    // None with the save data's tutorial switch off or the page already in the profile's HintsShown; otherwise the
    // page is marked shown and its dialog made and started.
    static std::shared_ptr<TTutorialDialog> ShowTutorial(int index, const std::string& text,
                                                         const std::string& titleKey, std::int32_t tutorial,
                                                         TProfile& profile);
};

// The round's objective at round 1 of a state: collect the hats and earn the stars the state needs.
class TObjectiveDialog : public TTeachingPanel
{
public:
    static constexpr int TextWidth = 330;
    static constexpr TTeachingArt Art{"dialogObjectives", "objectivesDialog.xml", 420, 320, 41, 216, 90, 224};

    static std::shared_ptr<TObjectiveDialog> CreateObjective(int stars);
};
