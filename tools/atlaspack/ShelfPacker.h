#pragma once

#include <string>
#include <vector>

// Places rectangles on a sheet in rows ("shelves"), tallest first, and picks the sheet width that wastes the least
// area. The result depends only on the sizes and names, never on input order, so sheets are reproducible.
class TShelfPacker {
public:
    struct Item {
        std::string name;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
    };

    // Places every item (x, y set), keeping `padding` pixels between items and around the edge.
    // Returns the sheet size through width/height.
    static void Pack(std::vector<Item>& items, int padding, int& width, int& height);

private:
    static int PackAtWidth(std::vector<Item>& items, int padding, int width);
};
