#pragma once

#include "framework/widgets/DialogOK.h"
#include "game/campaign/AchievementList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTextMap;

// The list of every achievement, opened from the in-game menu: two columns of titles with their descriptions,
// the ones not yet earned dimmed, and an OK button.
class TAchievementDialog : public TDialogOK
{
public:
    static constexpr int Width = 640;
    static constexpr int RowHeight = 55;
    static constexpr float TitleTop = 16; // the title's top, below the panel's top

    // One line of the list as it is drawn.
    struct Row
    {
        std::string title;
        std::string description;
        bool earned = false;
        float x = 0; // centre of the column
        float y = 0; // top of the title
    };

    static std::shared_ptr<TAchievementDialog> Create(const TAchievementList& list,
                                                      const std::vector<std::int32_t>& achievementsLocked,
                                                      const TTextMap& texts);
    const std::vector<Row>& Rows() const { return rows; }
    int Draw() override;
    // Keeps the height the rows need (an OK dialog would fit itself to its empty caption).
    void CalcSize() override;
    // The title sits centred at the top of the panel, wherever the panel was placed.
    void SetLabelsXY() override;

private:
    std::vector<Row> rows; // relative to the dialog's top left
};
