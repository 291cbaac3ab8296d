#pragma once

#include <string>

// How cash, scores and the multiplier are shown: the value written with 17 significant digits and a decimal point,
// then cut (never rounded) to the given number of decimals, with an optional "," every three characters of the
// whole part counted leftwards from the point (a minus sign counts as a character). The C locale never applies.
// Floats reach it widened to double, so 0.1f shows as 0.10000000149011612 before the cut.
std::string NumberText(double value, int decimals, bool grouping);
