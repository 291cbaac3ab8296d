/*
 * Turns names from the game's data into files, parsed XML and lookup tables, and describes what
 * does not fit. Resolve maps a relative name to a real file, and the XML parsing and both stores
 * rest on it. ParseXmlWithRoot adds a check of the root element, and the stores and text tables
 * are built from the documents it returns. The object keeps just the root folder, so each call
 * reads the disk again. Bad content is reported through empty results and a caller's list of
 * problems, which loaders append to and never clear.
 */
#include "DataFolder.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The character is taken as unsigned because tolower is undefined for negative values, which plain
// char can give for bytes above 127.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space has no first character to keep, and substr would throw if
    // given npos as its start.
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The file name without folder and extension, as the stores name their entries.
std::string BaseName(const std::string& file)
{
    return fs::path(file).stem().string();
}

bool HasExtension(const std::string& file)
{
    return fs::path(file).has_extension();
}

// Accepts "true" in any case and "1". An absent attribute reads as empty and so counts as false.
bool IsTrue(const std::string& text)
{
    const std::string upper = UpperCase(text);
    return upper == "TRUE" || upper == "1";
}

} // namespace

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// An absent attribute and an empty one both give an empty string, so callers test for emptiness
// and need not handle null.
std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) {
        return "";
    }
    // xmlGetProp hands over an allocated string, so the text is copied first and the buffer is
    // then released with libxml's own function.
    std::string text(reinterpret_cast<char*>(value));
    xmlFree(value);
    return text;
}

// Returns the names in file order, trimmed, with blank lines left out and duplicates kept. A file
// that cannot be opened gives an empty list.
std::vector<std::string> ReadNameList(const std::string& path)
{
    std::vector<std::string> names;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // A "#" at the start of a line or after a space or tab begins a note.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            // A "#" inside a name is kept: in "sound#1 # note" the first follows a 'd' and stays,
            // the second follows a space and cuts the line, leaving "sound#1" after trimming.
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.erase(hash);
                break;
            }
        }
        line = Trim(line);
        if (!line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}

TDataFolder::TDataFolder(std::string root) : root(std::move(root)) {}

// Walks the path one part at a time and compares names without regard to case, so
// "Graphics\Bar.PNG" finds graphics/bar.png even on a case-sensitive disk. The result carries the
// spelling found on disk.
std::optional<std::string> TDataFolder::Resolve(const std::string& relative) const
{
    std::string normalised = relative;
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    fs::path current(root);
    for (const fs::path& part : fs::path(normalised)) {
        if (part.empty() || part == ".") {
            continue;
        }
        // A part can only be looked for inside a folder; iterating over a file, as in "a.png/b",
        // would throw.
        if (!fs::is_directory(current)) {
            return std::nullopt;
        }
        std::optional<fs::path> match;
        for (const fs::directory_entry& entry : fs::directory_iterator(current)) {
            // Directory listings leave out "..", so a path that steps upwards finds no match and
            // does not resolve.
            if (LowerCase(entry.path().filename().string()) == LowerCase(part.string())) {
                match = entry.path();
                break;
            }
        }
        if (!match) {
            return std::nullopt;
        }
        current = *match;
    }
    // The last part may have matched a folder, and an empty name ends at the root itself. Neither
    // counts as a file.
    if (!fs::is_regular_file(current)) {
        return std::nullopt;
    }
    return current.string();
}

// Gives the document, or null with the reason in error. On success error is left as it was, so
// callers look at the document first.
TDataFolder::XmlDocument TDataFolder::ParseXml(const std::string& relative, std::string& error) const
{
    const std::optional<std::string> path = Resolve(relative);
    if (!path) {
        error = relative + " does not exist";
        return nullptr;
    }
    // The flags forbid network access and keep libxml from printing its own messages; the reason
    // for a failure is fetched from xmlGetLastError instead.
    XmlDocument document(xmlReadFile(path->c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        const xmlError* last = xmlGetLastError();
        // libxml ends its messages with a line break, which Trim removes so that the text fits
        // into a list.
        error = relative + " is not well-formed XML" + (last && last->message ? std::string(": ") + Trim(last->message) : "");
        return nullptr;
    }
    return document;
}

TDataFolder::XmlDocument TDataFolder::ParseXmlWithRoot(const std::string& relative, const std::string& root,
                                                       std::vector<std::string>& problems) const
{
    std::string error;
    XmlDocument document = ParseXml(relative, error);
    if (!document) {
        problems.push_back(error);
        return nullptr;
    }
    // The root name is compared without regard to case, whereas the loaders below match child
    // element names exactly.
    if (LowerCase(reinterpret_cast<const char*>(xmlDocGetRootElement(document.get())->name)) != LowerCase(root)) {
        problems.push_back(relative + ": the root is not " + root);
        return nullptr;
    }
    return document;
}

// Reads the size from the first 24 bytes without decoding the picture: 8 of signature, 4 of chunk
// length, 4 of chunk type, then width and height. A shorter file or another format gives no size.
std::optional<std::pair<int, int>> TDataFolder::PngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header) || std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
        return std::nullopt;
    }
    // PNG stores numbers with the highest byte first: the bytes 00 00 05 2E give 5 * 256 + 46 =
    // 1326.
    auto big = [&](int offset) {
        return (header[offset] << 24) | (header[offset + 1] << 16) | (header[offset + 2] << 8) | header[offset + 3];
    };
    return std::make_pair(big(16), big(20));
}

// Builds the map from upper-case key to picture. Entries are handled in file order, and a later
// one with the same key replaces the earlier.
std::map<std::string, TDataFolder::StoreEntry> TDataFolder::ImageStore(std::vector<std::string>& problems) const
{
    std::map<std::string, StoreEntry> store;
    XmlDocument document = ParseXmlWithRoot("xml/resources/images.xml", "images", problems);
    if (!document) {
        return store;
    }
    xmlNode* rootNode = xmlDocGetRootElement(document.get());
    for (xmlNode* node = rootNode->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "image") {
            continue;
        }
        const std::string file = Trim(Attribute(node, "filename"));
        if (file.empty()) {
            problems.push_back("images.xml: an image without filename");
            continue;
        }
        // An atlas adds one key per rectangle and none for itself, so the rest of the loop does
        // not apply to it.
        if (IsTrue(Attribute(node, "altas"))) {
            AddAtlas("graphics/" + file, store, problems);
            continue;
        }
        // A missing or non-numeric total reads as 0 and means a single picture; a total of 1
        // already makes a strip.
        const bool strip = std::atoi(Attribute(node, "total").c_str()) >= 1;
        // Strips always get ".png" appended; single pictures only when they have no extension of their own.
        const std::string path = "graphics/" + file + (strip || !HasExtension(file) ? ".png" : "");
        if (!Resolve(path)) {
            problems.push_back("images.xml: " + file + " points at the missing file " + path);
            continue;
        }
        // Mouse pictures must exist but get no key, so a name that refers to one does not resolve
        // through the store.
        if (IsTrue(Attribute(node, "mouse"))) {
            continue;
        }
        if (strip) {
            const int width = std::atoi(Attribute(node, "w").c_str());
            const int height = std::atoi(Attribute(node, "h").c_str());
            const int last = std::atoi(Attribute(node, "start").c_str()) + std::atoi(Attribute(node, "total").c_str());
            const auto size = PngSize(*Resolve(path));
            // The order matters: the size is tested before it is read, and the zero tests come
            // before the divisions. A 400 x 200 sheet of 100 x 100 frames holds 4 * 2 = 8, so
            // start 2 with total 6 fits and start 3 does not.
            if (!size || width <= 0 || height <= 0 || size->first % width != 0 || size->second % height != 0
                || (size->first / width) * (size->second / height) < last) {
                problems.push_back("images.xml: " + file + " does not hold " + std::to_string(last) + " frames of "
                    + std::to_string(width) + "x" + std::to_string(height));
            }
        }
        const std::string name = Attribute(node, "nameoveride");
        const std::string key = UpperCase(name.empty() ? BaseName(file) : name);
        // A strip with a wrong size is stored all the same, so its name still resolves and the
        // fault is reported once.
        store[key] = {path, "images.xml entry " + file};
        if (strip) {
            store[key].frameWidth = std::atoi(Attribute(node, "w").c_str());
            store[key].frameHeight = std::atoi(Attribute(node, "h").c_str());
        }
        // Runs after the entry is stored, so a picture without an override passes. With one,
        // wait.png stored as "HOLD" fails unless an earlier entry already supplied "WAIT".
        if (IsTrue(Attribute(node, "paused")) && !store.count(UpperCase(BaseName(file)))) {
            problems.push_back("images.xml: the pause picture " + file + " is not stored under its file name");
        }
    }
    return store;
}

// Adds the rectangles of one atlas to the caller's store, where they share the key space with
// single pictures. Without a readable sheet nothing is added, as the rectangles could not be
// checked.
void TDataFolder::AddAtlas(const std::string& atlasFile, std::map<std::string, StoreEntry>& store, std::vector<std::string>& problems) const
{
    XmlDocument document = ParseXmlWithRoot(atlasFile, "textureatlas", problems);
    if (!document) {
        return;
    }
    xmlNode* rootNode = xmlDocGetRootElement(document.get());
    const std::string sheet = "graphics/" + Attribute(rootNode, "imagePath");
    const std::optional<std::string> sheetPath = Resolve(sheet);
    const auto size = sheetPath ? PngSize(*sheetPath) : std::nullopt;
    if (!size) {
        problems.push_back(atlasFile + ": its sheet " + sheet + " is missing or not a PNG");
        return;
    }
    for (xmlNode* node = rootNode->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "SubTexture") {
            continue;
        }
        const std::string name = Trim(Attribute(node, "name"));
        const int x = std::atoi(Attribute(node, "x").c_str());
        const int y = std::atoi(Attribute(node, "y").c_str());
        const int width = std::atoi(Attribute(node, "width").c_str());
        const int height = std::atoi(Attribute(node, "height").c_str());
        // A rectangle may end exactly at the edge: on a sheet 1326 wide, x = 1224 with width 102
        // gives 1326 and fits. One that fails is reported but still stored.
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size->first || y + height > size->second) {
            problems.push_back(atlasFile + ": " + name + " lies outside its " + std::to_string(size->first) + "x"
                + std::to_string(size->second) + " sheet");
        }
        store[UpperCase(name)] = {sheet, atlasFile + " rectangle " + name};
    }
}

std::map<std::string, TDataFolder::StoreEntry> TDataFolder::SoundStore(std::vector<std::string>& problems) const
{
    std::map<std::string, StoreEntry> store;
    XmlDocument document = ParseXmlWithRoot("xml/resources/sounds.xml", "sounds", problems);
    if (!document) {
        return store;
    }
    xmlNode* rootNode = xmlDocGetRootElement(document.get());
    // The root names one extension for the whole list. With "ogg", the entry "boom" becomes
    // sound/boom.ogg, while "boom.wav" keeps its own.
    const std::string extension = "." + Attribute(rootNode, "extension");
    for (xmlNode* node = rootNode->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "sound") {
            continue;
        }
        const std::string file = Trim(Attribute(node, "filename"));
        if (file.empty()) {
            problems.push_back("sounds.xml: a sound without filename");
            continue;
        }
        const std::string path = "sound/" + file + (HasExtension(file) ? "" : extension);
        if (!Resolve(path)) {
            problems.push_back("sounds.xml: " + file + " points at the missing file " + path);
            continue;
        }
        const std::string name = Attribute(node, "nameoveride");
        // As with pictures, an override replaces the file name as key, and a repeated key keeps
        // the last entry.
        store[UpperCase(name.empty() ? BaseName(file) : name)] = {path, "sounds.xml entry " + file};
    }
    return store;
}

// Maps upper-case keys to their texts. Empty texts are kept without a report, because whether they
// are acceptable is for the caller to decide.
std::map<std::string, std::string> TDataFolder::TextTable(const std::string& file, std::vector<std::string>& problems) const
{
    std::map<std::string, std::string> table;
    XmlDocument document = ParseXmlWithRoot("text/" + file, "texts", problems);
    if (!document) {
        return table;
    }
    xmlNode* rootNode = xmlDocGetRootElement(document.get());
    for (xmlNode* node = rootNode->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(node->name)) != "text") {
            continue;
        }
        const std::string key = UpperCase(Attribute(node, "key"));
        // The content is an allocated string that includes the text of nested elements. It is
        // copied before being freed, with null read as empty.
        xmlChar* content = xmlNodeGetContent(node);
        const std::string value = content ? reinterpret_cast<char*>(content) : "";
        xmlFree(content);
        // Keys differing only in case count as the same. The repeat is reported, and the later
        // text then replaces the earlier.
        if (table.count(key)) {
            problems.push_back(file + ": the key " + key + " appears twice");
        }
        table[key] = value;
    }
    return table;
}
