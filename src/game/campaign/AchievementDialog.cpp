/*
 * Builds a two-column panel of achievements and paints it over the base dialog. Create copies each
 * title, description and earned flag into rows, so later changes to the lock list do not show in
 * an open dialog. Row positions are relative to the panel, and Draw adds the dialog's position and
 * offset, which keeps the rows on the panel as it moves.
 */
#include "game/campaign/AchievementDialog.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/resources/Font.h"
#include "framework/resources/Label.h"
#include "framework/resources/NamedFonts.h"
#include "framework/resources/Shadow.h"
#include "framework/resources/TextMap.h"

std::shared_ptr<TAchievementDialog> TAchievementDialog::Create(const TAchievementList& list,
                                                               const std::vector<std::int32_t>& achievementsLocked,
                                                               const TTextMap& texts)
{
    auto dialog = std::make_shared<TAchievementDialog>();
    const std::size_t count = list.Achievements().size();
    // Rounds up so an odd last entry gets its own row: 21 achievements make 11 rows and a height
    // of 90 + 605 + 70 = 765.
    const int rowsTall = static_cast<int>((count + 1) / 2);
    dialog->Init("", nullptr, Width, 90 + rowsTall * RowHeight + 70, 0, 0);
    dialog->MenuCreate();
    const auto ink = std::make_shared<TColor>(TColor{40, 105, 105, 1.0f});
    const auto titleFont = FindNamedFont("MAINBUTTONFONT");
    dialog->SetupTextHeader(texts.Find("ACHIEVEMENTS"), titleFont ? titleFont->ImageFont : nullptr, ink, nullptr, 0,
                            0);
    dialog->DialogColor = TColor{255, 249, 238, 1.0f};
    dialog->Shadow = TShadow::Create(0, 6, 0.4f);
    dialog->SetTransitions(300, 300, 0.5f, 1, 0, 0);
    for (std::size_t position = 0; position < count; ++position)
    {
        const TAchievement& achievement = list.Achievements()[position];
        const auto slot = static_cast<std::size_t>(achievement.index);
        Row row;
        row.title = TAchievementList::TitleOf(achievement, texts);
        row.description = TAchievementList::DescriptionOf(achievement, texts);
        // Slots are looked up by achievement id, not list position; an id past the end of the lock
        // list counts as not earned.
        row.earned = slot < achievementsLocked.size() && achievementsLocked[slot] == 0;
        // Position 5 lands in the right column, centred at 480, in the third row at y 180.
        row.x = position % 2 == 0 ? Width / 4.0f : Width * 3 / 4.0f;
        row.y = 70.0f + static_cast<float>(position / 2) * RowHeight;
        dialog->rows.push_back(row);
    }
    return dialog;
}

void TAchievementDialog::CalcSize()
{
    // Goes straight to TDialog, past TDialogOK's version, which would replace the height passed to
    // Init.
    TDialog::CalcSize();
}

void TAchievementDialog::SetLabelsXY()
{
    // The base places the labels first; moving the header before this call could be undone by it.
    TDialogOK::SetLabelsXY();
    if (TextHeader)
    {
        TextHeader->X = static_cast<float>(x) + static_cast<float>(w) / 2;
        TextHeader->Y = static_cast<float>(y) + TitleTop;
    }
}

int TAchievementDialog::Draw()
{
    if (!TDialogOK::Draw())
        return 0;
    const auto titleFont = FindNamedFont("MAINBUTTONFONT");
    const auto smallFont = FindNamedFont("SMALLBUTTONFONT");
    for (const Row& row : rows)
    {
        SetColor(40, 105, 105);
        const float left = static_cast<float>(x) + OffsetX + row.x;
        const float top = static_cast<float>(y) + OffsetY + row.y;
        // Both dimming factors multiply the dialog's own Alpha, so dimmed rows fade in and out
        // with the panel.
        SetAlpha(row.earned ? Alpha : 0.1f * Alpha);
        if (titleFont)
            titleFont->Draw(row.title, left - titleFont->TextWidth(row.title) / 2, top);
        SetAlpha(row.earned ? Alpha : 0.25f * Alpha);
        if (smallFont)
            smallFont->Draw(row.description, left - smallFont->TextWidth(row.description) / 2, top + 27);
    }
    ResetDrawState();
    return 1;
}
