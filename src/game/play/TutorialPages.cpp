/*
 * Stateless helpers that turn page numbers, scores and star counts into keys, decisions and
 * finished text. A key from TitleKeyOf can go straight into Title, while Body and ObjectiveText
 * look up their own keys and fill the marker.
 */
#include "game/play/TutorialPages.h"

#include "framework/resources/TextMap.h"

int TTutorialPages::QuickPlayPage(int miniGameMode)
{
    switch (miniGameMode)
    {
    case 1:
        return QuickPlayThreePeaks;
    case 2:
        return QuickPlaySurprise;
    case 3:
        return QuickPlayFivePeaks;
    default:
        return -1;
    }
}

std::string TTutorialPages::TitleKeyOf(int index)
{
    // Page 18 gives "TUTORIAL_18_TITLE", page 4 the shared "TUTORIAL".
    if (index == QuickPlayThreePeaks || index == QuickPlaySurprise || index == QuickPlayFivePeaks)
        return "TUTORIAL_" + std::to_string(index) + "_TITLE";
    return "TUTORIAL";
}

std::string TTutorialPages::Title(const std::string& titleKey, const TTextMap& texts)
{
    return texts.Find(titleKey.empty() ? std::string("TUTORIAL") : titleKey);
}

std::string TTutorialPages::Body(int index, const std::string& value, const TTextMap& texts)
{
    const std::string body = texts.Find("TUTORIAL_" + std::to_string(index));
    // An empty value leaves a marker in the text as it stands.
    return value.empty() ? body : ReplaceValueMarker(body, value);
}

bool TTutorialPages::ObjectiveDue(int campaign, int round, int roundScore, int showObjectiveInd)
{
    // A round score of 9 still qualifies, 10 no longer does.
    return campaign != 0 && round == 1 && roundScore < 10 && showObjectiveInd != 0;
}

std::string TTutorialPages::ObjectiveText(int stars, const TTextMap& texts)
{
    // 0 stars takes the singular entry too, filled with "0".
    const std::string starLine = texts.Find(stars < 2 ? "OBTAIN_STAR" : "OBTAIN_STARS");
    return texts.Find("COLLECT_CHEFS") + "\n" + ReplaceValueMarker(starLine, std::to_string(stars)) + "\n";
}
