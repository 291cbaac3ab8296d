#pragma once

#include <array>
#include <cstdint>
#include <string>

class TTextMap;

// Which tutorial page the play screen raises, whether a player still gets it (once per profile, never with the
// save data's tutorial switch off), and the texts of the pages and the objective box. Plain values only: the play
// screen owns the dialogs.
class TTutorialPages
{
public:
    // Page numbers, by the moment that raises them.
    static constexpr int CampaignBegins = 0;
    static constexpr int StockWithPlayLeft = 1;
    static constexpr int FirstCombo = 2;
    static constexpr int FriedEgg = 4;
    static constexpr int Steak = 5;
    static constexpr int Onion = 6;
    static constexpr int Grease = 7;
    static constexpr int FirstCardPlayed = 12;
    static constexpr int MoneyCard = 14;
    static constexpr int QuickPlayThreePeaks = 17;
    static constexpr int QuickPlaySurprise = 18;
    static constexpr int QuickPlayFivePeaks = 19;
    static constexpr int AutoFinish = 25;
    // Every page the game raises, for the content checks and the in-game help.
    static constexpr std::array<int, 13> Pages = {0, 1, 2, 4, 5, 6, 7, 12, 14, 17, 18, 19, 25};

    // True when the page is to be shown now; it is then marked shown in hintsShown. With tutorial 0, for a page
    // already shown, or for an index outside hintsShown, false and nothing is marked.
    template <std::size_t N>
    static bool TakePage(int index, std::int32_t tutorial, std::array<std::int32_t, N>& hintsShown)
    {
        if (tutorial == 0 || index < 0 || index >= static_cast<int>(N) || hintsShown[static_cast<std::size_t>(index)])
            return false;
        hintsShown[static_cast<std::size_t>(index)] = 1;
        return true;
    }

    // The page raised when a quick-play mode (1 to 3) begins; -1 for the campaign or an unknown mode.
    static int QuickPlayPage(int miniGameMode);
    // The title key asked for with a page: its own for quick play, else "TUTORIAL".
    static std::string TitleKeyOf(int index);
    // The title: the table's entry for titleKey when it is not empty, else for "TUTORIAL".
    static std::string Title(const std::string& titleKey, const TTextMap& texts);
    // The page's body, "TUTORIAL_" + index, with "@1" replaced by value when value is not empty.
    static std::string Body(int index, const std::string& value, const TTextMap& texts);

    // True when the objective box shows: campaign, round 1 of a state, the round score below 10, not yet shown.
    static bool ObjectiveDue(int campaign, int round, int roundScore, int showObjectiveInd);
    // The objective text: collect the hats, a line break, the star line (singular for fewer than 2), a line break.
    static std::string ObjectiveText(int stars, const TTextMap& texts);
};
