/*
 * Tries sheet widths from 64 to 4096 in steps of 32 and keeps the one whose rows give the smallest
 * area. PackAtWidth measures and places in one pass, so each trial overwrites the x and y of the
 * items; Pack therefore runs it again at the chosen width to leave matching positions.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

void TShelfPacker::Pack(std::vector<Item>& items, int padding, int& width, int& height)
{
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.height != b.height) {
            return a.height > b.height;
        }
        if (a.width != b.width) {
            return a.width > b.width;
        }
        return a.name < b.name;
    });
    int widest = 0;
    for (const Item& item : items) {
        widest = std::max(widest, item.width + 2 * padding);
    }
    long bestArea = std::numeric_limits<long>::max();
    int bestWidth = 0;
    for (int candidate = 64; candidate <= 4096; candidate += 32) {
        if (candidate < widest) {
            continue;
        }
        const int candidateHeight = PackAtWidth(items, padding, candidate);
        const long area = static_cast<long>(candidate) * candidateHeight;
        // Prefer squarish sheets a little: an area tie goes to the narrower sheet.
        if (area < bestArea) {
            bestArea = area;
            bestWidth = candidate;
        }
    }
    if (bestWidth == 0) {
        throw std::runtime_error("a picture is wider than the largest sheet (4096 pixels)");
    }
    width = bestWidth;
    height = PackAtWidth(items, padding, bestWidth);
}

int TShelfPacker::PackAtWidth(std::vector<Item>& items, int padding, int width)
{
    int x = padding;
    int y = padding;
    int shelfHeight = 0;
    for (Item& item : items) {
        // An item that would cross the right edge opens a new shelf. With padding 2 and width 64,
        // a first item 30 wide moves x to 34; a second needs 34 + 30 + 2 = 66 and wraps.
        if (x + item.width + padding > width) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + padding;
        shelfHeight = std::max(shelfHeight, item.height);
    }
    return y + shelfHeight + padding;
}
