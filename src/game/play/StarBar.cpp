/*
 * Counts progress in halves and turns it into pixels only for drawing, while stars are judged by
 * cross-multiplied whole numbers.
 */
#include "game/play/StarBar.h"

#include <algorithm>

float TStarBar::Fill() const
{
    if (tableCards <= 0)
        return 0;
    const double fill = static_cast<double>(halves) * width / (2.0 * tableCards);
    return static_cast<float>(std::min<double>(fill, width));
}

bool TStarBar::Reached(int star) const
{
    // Exact in whole numbers: six cards of a 24-card table on a 400 bar reach the mark at 100.
    return static_cast<long long>(halves) * width >= 2LL * marks[star] * tableCards;
}

int TStarBar::StarsLit() const
{
    int lit = 0;
    for (int star = 0; star < 3; ++star)
        lit += Reached(star) ? 1 : 0;
    return lit;
}

TStarBar TStarBar::For(int width, int tableCards, int gameMode)
{
    TStarBar bar;
    bar.width = width;
    // At least one card: with zero, Reached would compare 0 >= 0 and light every star.
    bar.tableCards = std::max(tableCards, 1);
    const int quarter = width / 4;
    const int offset = gameMode == 2 ? width / 8 : gameMode == 3 ? width / 5 : 0;
    // On a 400 bar the marks are 100, 200, 300 in mode 1, 150, 250, 350 in mode 2 and 180, 280,
    // 380 in mode 3.
    for (int star = 0; star < 3; ++star)
        bar.marks[star] = (star + 1) * quarter + offset;
    return bar;
}

void TStarBar::Add(int count)
{
    halves = std::clamp(halves + count, 0, 2 * tableCards);
}
