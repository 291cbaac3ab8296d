#pragma once

#include "framework/widgets/DialogOK.h"

#include <cstdint>
#include <memory>
#include <string>

class TProfile;

// The panel both teaching dialogs share: the title at the top, the text under it and the OK button at the bottom,
// the panel as tall as they need.
class TTeachingPanel : public TDialogOK
{
public:
    static constexpr int TitleGap = 14; // between the title and the text
    static constexpr int ButtonGap = 24; // between the text and the button

    void CalcSize() override;
    void SetLabelsXY() override;
    // A copper rim around the cream paper, in place of the plain highlight.
    void DoDrawHighlight() override;

private:
    float TitleHeight() const;
};

// A tutorial page over the table: its title over the page text and an OK button. The play screen raises pages
// through ShowTutorial, which shows each page once per profile.
class TTutorialDialog : public TTeachingPanel
{
public:
    static constexpr int TextWidth = 440;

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

    static std::shared_ptr<TObjectiveDialog> CreateObjective(int stars);
};
