#pragma once

#include "game/play/RoundCoach.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAchievementTracker;
class TObjectiveDialog;
class TStateWriter;
class TTutorialDialog;
struct TButtonSpot;

// When the play screen may open a dialog this tick, and what the decision reads.
struct TTeachMoment
{
    bool objective = false; // the table is in play and still
    bool pages = false;     // a tutorial page may open (in play and still, or while the round ends)
    int roundScore = 0;
    std::int32_t tutorial = 0; // the save data's switch
};

// The play screen's teaching and rewards: the tutorial pages and the objective box over the table, and the
// achievements checked during play with their popups. The screen feeds it the round's moves, asks it each tick
// whether the table waits for an open dialog, and draws it last.
class TRoundTeaching
{
public:
    TRoundTeaching();
    ~TRoundTeaching();

    std::function<void(const std::string&)> LogProblem;

    // At the screen's load: reads the achievement list the first time, and keeps where the pages seen are
    // marked: the profile (which is saved when an achievement is earned), or with none (a throw-away player) a
    // list of its own that lasts the run and is never saved.
    void Load(TProfile* profile);
    // At the round's start.
    void Begin(const TRoundRules& rules, int round, bool objectiveAllowed);
    // Every move the rules report.
    void Apply(const TRoundEvent& event, const TRoundRules& rules, TSaveData& save);

    // One tick: opens the objective box or the next page when the moment allows, and runs the open dialog. True
    // while a dialog is open: the table waits.
    bool Manage(const TTeachMoment& moment);
    bool isTutOrObjShowing() const;
    // A page another part of the screen asks for (a mini-game's own page, with its title key): opened and marked
    // seen unless the tutorial is off, this profile has seen it or a dialog is already open. True when opened.
    bool OpenPage(int index, const std::string& titleKey, std::int32_t tutorial);
    // Runs the open dialog only (nothing new opens): while a mini-game holds the table. True while one is open.
    bool ManageOpen();
    // Nothing is about to open, and no open dialog is sliding in or out (a script may press its button).
    bool Settled(const TTeachMoment& moment) const;

    // The achievement check of one tick: the player's run and round cash are brought up to date from the rules,
    // every achievement still locked is tested, and each one earned gets a popup and the achievement sound and is
    // saved in the profile. levelcomplete is the results' flag (a round has just been advanced). Answers the ids
    // earned by this check.
    std::vector<int> CheckAchievements(TPlayer& player, const TRoundRules& rules, int perfectThisRound,
                                       int levelcomplete);
    void UpdatePopups();
    // Ids earned while this screen ran, in the order they were earned.
    const std::vector<int>& EarnedThisRun() const { return earnedThisRun; }

    // The open dialog, then the popups, over everything else.
    void Draw() const;
    // The open dialog's buttons; false when none is open.
    bool ListButtons(std::vector<TButtonSpot>& buttons) const;
    // "tutorial" (page, buttons) or null, "objective" (stars, buttons) or null, "achievementsEarned".
    void DescribeState(TStateWriter& play) const;
    void Kill();

private:
    // Open the page (already taken from the coach, so marked seen) or the objective box over the table.
    void ShowTutorial(int index, const std::string& text, const std::string& title);
    void ShowObjective();

    TRoundCoach coach;
    std::shared_ptr<TTutorialDialog> tutorialDialog;
    std::shared_ptr<TObjectiveDialog> objectiveDialog;
    int objectiveStars = 1;
    std::unique_ptr<TAchievementTracker> achievements;
    std::vector<int> earnedThisRun;
    TProfile* profile = nullptr;
    TRoundCoach::THints ownHints{};

    TRoundCoach::THints& Hints() { return profile ? profile->HintsShown : ownHints; }
    const TRoundCoach::THints& Hints() const { return profile ? profile->HintsShown : ownHints; }
};
