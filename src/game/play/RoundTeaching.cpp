/*
 * Decides each tick whether a teaching dialog opens over the table, and runs the achievement
 * checks beside it. TRoundCoach says what is due, Manage turns that into a tutorial or objective
 * dialog, and the table waits while one is open. Load must come before CheckAchievements has any
 * effect, and Begin clears the dialogs of the round before. The marks for pages seen go through
 * Hints(), so the same code serves a profile and a player without one.
 */
#include "game/play/RoundTeaching.h"

#include "framework/core/ChannelArray.h"
#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/Screen.h"
#include "framework/core/SoundBank.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/TextMap.h"
#include "framework/widgets/Menu.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Player.h"
#include "game/play/RoundRules.h"
#include "game/play/TutorialDialog.h"
#include "platform/FileSystem.h"

namespace
{
constexpr const char* AchievementFile = "data/xml/game/achievements.xml";

// A dialog without a menu gives an empty array. The ids are quoted here because the callers insert
// the result as raw text.
std::string ButtonIds(const TDialog& dialog)
{
    std::vector<TButtonSpot> spots;
    if (dialog.Menu)
        dialog.Menu->ListButtons(spots);
    std::vector<std::string> ids;
    for (const TButtonSpot& spot : spots)
        ids.push_back(TStateWriter::Quote(spot.id));
    return TStateWriter::Array(ids);
}

// Closed dialogs are killed and dropped; answers whether this one is still open.
template <typename TDialogKind>
bool RunDialog(std::shared_ptr<TDialogKind>& dialog)
{
    if (!dialog)
        return false;
    if (dialog->Manage() == 0 && dialog->Active)
        return true;
    dialog->Kill();
    dialog.reset();
    return false;
}
} // namespace

TRoundTeaching::TRoundTeaching() = default;
// Defined here because destroying the unique_ptr needs the complete TAchievementTracker type.
TRoundTeaching::~TRoundTeaching() = default;

void TRoundTeaching::Load(TProfile* owner)
{
    // Set before the early return below, so a later Load still switches to the new owner's hints
    // although the achievement list is kept. The pointer is not owned and must outlive its use
    // here.
    profile = owner;
    // Read once: the popups of a round's end keep sliding over the next deal.
    if (achievements)
        return;
    const std::string path = Game->DataPrefix + AchievementFile;
    TResult<TAchievementList> list = TAchievementList::Load(path, LogProblem);
    if (!list)
    {
        // A file that is there but is not an achievement list is broken content; a missing one only costs the
        // achievements.
        if (FileSystem::Exists(FileSystem::ResolveNoCase(path)))
            RaiseFatal(list.Error());
        if (LogProblem)
            LogProblem(list.Error());
        // An empty list still gives a working tracker, so the checks and popups need no special
        // case for a missing file.
        list = TAchievementList{};
    }
    achievements = std::make_unique<TAchievementTracker>(std::move(*list));
    achievements->OnEarned = [] {
        if (Game->SoundBank)
            if (const auto sound = Game->SoundBank->Find("achievement"))
                Game->Channels->PlayGameSound(sound.get(), nullptr, 1.0f, 0.0f);
    };
}

// Dialogs left from the previous round go first. The achievement popups and earnedThisRun are not
// touched, since they outlast a round. The star target is stored now because the objective box may
// open many ticks later.
void TRoundTeaching::Begin(const TRoundRules& rules, int round, bool objectiveAllowed)
{
    Kill();
    coach.Begin(rules, round, objectiveAllowed);
    objectiveStars = rules.StarsNeeded();
}

void TRoundTeaching::Apply(const TRoundEvent& event, const TRoundRules& rules, TSaveData& save)
{
    coach.Apply(event, rules, save);
}

// At most one dialog opens per tick, and none while another is active. The objective goes first; a
// page gets its turn only when no objective was taken. The Take calls use up what they return, so
// they are made only when the dialog can be shown at once.
bool TRoundTeaching::Manage(const TTeachMoment& moment)
{
    if (!isTutOrObjShowing())
    {
        if (moment.objective && coach.TakeObjective(moment.roundScore))
            ShowObjective();
        else if (moment.pages)
            if (const auto page = coach.TakePage(moment.tutorial, Hints()))
                ShowTutorial(page->index, page->text, page->titleKey);
    }
    // Both dialogs are run before the results are combined. Calling RunDialog inside the || would
    // skip the objective box whenever a tutorial is open.
    const bool tutorialOpen = RunDialog(tutorialDialog);
    const bool objectiveOpen = RunDialog(objectiveDialog);
    return tutorialOpen || objectiveOpen;
}

// The range test must come before the lookup in hints. The page is marked before it is shown, so a
// second request for the same index answers false even after the dialog has closed.
bool TRoundTeaching::OpenPage(int index, const std::string& titleKey, std::int32_t tutorial)
{
    if (tutorial == 0 || index < 0 || index >= TProfile::MAX_HINTS || isTutOrObjShowing())
        return false;
    TRoundCoach::THints& hints = Hints();
    if (hints[static_cast<size_t>(index)] != 0)
        return false;
    hints[static_cast<size_t>(index)] = 1;
    ShowTutorial(index, "", titleKey);
    return true;
}

bool TRoundTeaching::ManageOpen()
{
    const bool tutorialOpen = RunDialog(tutorialDialog);
    const bool objectiveOpen = RunDialog(objectiveDialog);
    return tutorialOpen || objectiveOpen;
}

void TRoundTeaching::ShowTutorial(int index, const std::string& text, const std::string& title)
{
    tutorialDialog = TTutorialDialog::CreateTutorial(index, text, title);
    tutorialDialog->Start();
}

void TRoundTeaching::ShowObjective()
{
    objectiveDialog = TObjectiveDialog::CreateObjective(objectiveStars);
    objectiveDialog->Start();
}

bool TRoundTeaching::isTutOrObjShowing() const
{
    return (tutorialDialog && tutorialDialog->Active) || (objectiveDialog && objectiveDialog->Active);
}

// An active dialog alone decides the answer: settled once its transition is over. With none
// active, the coach is asked through its Due queries, which leave the objective and the page for
// Manage to take.
bool TRoundTeaching::Settled(const TTeachMoment& moment) const
{
    // The casts give both pointers one common type, which the braced list needs.
    for (const TDialog* dialog : {static_cast<const TDialog*>(tutorialDialog.get()),
                                  static_cast<const TDialog*>(objectiveDialog.get())})
        if (dialog && dialog->Active)
            return dialog->Transitioning == 0;
    const bool objectiveNext = moment.objective && coach.ObjectiveDue(moment.roundScore);
    const bool pageNext = moment.pages && coach.PageDue(moment.tutorial, Hints());
    return !objectiveNext && !pageNext;
}

std::vector<int> TRoundTeaching::CheckAchievements(TPlayer& player, const TRoundRules& rules, int perfectThisRound,
                                                   int levelcomplete)
{
    if (!achievements)
        return {};
    // The player is updated from the rules before the check, otherwise the achievements would be
    // tested against old values.
    TRoundCoach::FeedPlayer(rules, player);
    const std::vector<int> earned =
        achievements->Check(player, perfectThisRound, levelcomplete, Game->Fading(), *Game->GeneralText,
                            static_cast<float>(Game->ScreenWidth), static_cast<float>(Game->ScreenHeight));
    if (earned.empty())
        return earned;
    earnedThisRun.insert(earnedThisRun.end(), earned.begin(), earned.end());
    // Earned is earned: the profile is written at once rather than at the round's end.
    if (profile && player.SaveData.saveProfile)
        if (const TStatus saved = player.WriteProfile(profile); !saved && LogProblem)
            LogProblem("The achievement could not be saved: " + saved.Error());
    return earned;
}

void TRoundTeaching::UpdatePopups()
{
    if (achievements)
        achievements->Popups().UpdateAll(Delta(), static_cast<float>(Game->ScreenWidth));
}

// The order sets what lies on top: tutorial, objective, then popups. A dialog is drawn for as long
// as it is held, without a test of Active.
void TRoundTeaching::Draw() const
{
    if (tutorialDialog)
        tutorialDialog->Draw();
    if (objectiveDialog)
        objectiveDialog->Draw();
    if (achievements)
        achievements->Popups().DrawAll(Game->GeneralText->Find("ACHIEVEMENT_UNLOCKED"));
}

// Only the first active dialog is listed. The answer is true even when it has no menu, because it
// still covers the table.
bool TRoundTeaching::ListButtons(std::vector<TButtonSpot>& buttons) const
{
    for (const TDialog* dialog : {static_cast<const TDialog*>(tutorialDialog.get()),
                                  static_cast<const TDialog*>(objectiveDialog.get())})
        if (dialog && dialog->Active)
        {
            if (dialog->Menu)
                dialog->Menu->ListButtons(buttons);
            return true;
        }
    return false;
}

// Closed dialogs are written as null rather than left out, so a reader finds the same keys in
// every state.
void TRoundTeaching::DescribeState(TStateWriter& play) const
{
    if (tutorialDialog && tutorialDialog->Active)
    {
        TStateWriter page;
        page.Add("page", tutorialDialog->index);
        page.AddRaw("buttons", ButtonIds(*tutorialDialog));
        play.Add("tutorial", page);
    }
    else
        play.AddRaw("tutorial", "null");
    if (objectiveDialog && objectiveDialog->Active)
    {
        TStateWriter objective;
        objective.Add("stars", objectiveStars);
        objective.AddRaw("buttons", ButtonIds(*objectiveDialog));
        play.Add("objective", objective);
    }
    else
        play.AddRaw("objective", "null");
    std::vector<std::string> ids;
    for (int id : earnedThisRun)
        ids.push_back(std::to_string(id));
    play.AddArray("achievementsEarned", ids);
}

void TRoundTeaching::Kill()
{
    for (TDialog* dialog : {static_cast<TDialog*>(tutorialDialog.get()), static_cast<TDialog*>(objectiveDialog.get())})
        if (dialog)
            dialog->Kill();
    tutorialDialog.reset();
    objectiveDialog.reset();
}
