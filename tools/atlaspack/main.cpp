// atlaspack: packs pictures into one texture sheet and writes the Sparrow atlas file that names each rectangle.
//   atlaspack --sheet <out.png> --xml <out.xml> --image-path <sheet path as the game loads it> NAME=picture.png...
// The image path is written into the atlas file as is; the game resolves it against its image folder.
#include "ShelfPacker.h"

#include "ImageFiles.h"
#include "OutputFile.h"
#include "Pixmap.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Padding = 2;

// Works byte by byte, so multi-byte UTF-8 characters pass through unchanged. Apostrophes are left
// alone because the attributes written below are enclosed in double quotes.
std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        std::string sheetPath;
        std::string xmlPath;
        std::string imagePath;
        std::map<std::string, TPixmap> pictures;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // Returns the argument after the current option and advances i past it, so the loop
            // does not go on to read that value as an option or a picture.
            auto next = [&]() -> std::string {
                if (i + 1 >= argc) {
                    throw std::runtime_error(argument + " needs a value");
                }
                return argv[++i];
            };
            if (argument == "--sheet") {
                sheetPath = next();
            } else if (argument == "--xml") {
                xmlPath = next();
            } else if (argument == "--image-path") {
                imagePath = next();
            } else {
                // The split is at the first equals sign: a=b=c.png gives the name a and the path
                // b=c.png. A misspelt option without an equals sign fails here too.
                const size_t equals = argument.find('=');
                if (equals == std::string::npos || equals == 0) {
                    throw std::runtime_error("expected NAME=picture.png, got " + argument);
                }
                const std::string name = argument.substr(0, equals);
                // Checked before the file is read; emplace would otherwise keep the first picture
                // and drop the second without a word.
                if (pictures.count(name)) {
                    throw std::runtime_error("the name " + name + " is given twice");
                }
                pictures.emplace(name, ImageFiles::ReadPng(argument.substr(equals + 1)));
            }
        }
        // An option given with an empty value counts as missing.
        if (sheetPath.empty() || xmlPath.empty() || imagePath.empty() || pictures.empty()) {
            throw std::runtime_error("usage: atlaspack --sheet out.png --xml out.xml --image-path path NAME=file.png...");
        }
        std::vector<TShelfPacker::Item> items;
        for (const auto& [name, picture] : pictures) {
            // The position starts at zero and is filled in by Pack.
            items.push_back({name, picture.Width(), picture.Height(), 0, 0});
        }
        int width = 0;
        int height = 0;
        TShelfPacker::Pack(items, Padding, width, height);

        TPixmap sheet(width, height);
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + XmlEscape(imagePath) + "\">\n";
        // Pack reorders the items by size, so this map brings them back into name order for the
        // atlas file. It stores pointers into items, which must not grow or be sorted again until
        // the loop below is done.
        std::map<std::string, const TShelfPacker::Item*> byName;
        for (const auto& item : items) {
            sheet.Blit(pictures.at(item.name), item.x, item.y);
            byName[item.name] = &item;
        }
        for (const auto& [name, item] : byName) {
            xml += "  <SubTexture name=\"" + XmlEscape(name) + "\" x=\"" + std::to_string(item->x) + "\" y=\""
                + std::to_string(item->y) + "\" width=\"" + std::to_string(item->width) + "\" height=\""
                + std::to_string(item->height) + "\"/>\n";
        }
        xml += "</TextureAtlas>\n";
        // Both outputs are complete in memory before the first is written, so a bad argument or an
        // oversized picture stops the run with neither file touched.
        ImageFiles::Write(sheetPath, sheet);
        TOutputFile::WriteText(xmlPath, xml);
        std::printf("atlaspack: %s %dx%d, %zu pictures\n", sheetPath.c_str(), width, height, items.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "atlaspack: %s\n", error.what());
        return 1;
    }
}
