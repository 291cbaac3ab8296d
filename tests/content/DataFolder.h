#pragma once

#include <libxml/tree.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A read-only view of the generated data folder for the content checks: finds files the way the game does
// (letter case ignored, "\" read as "/"), parses XML, reads picture sizes, and builds the image and sound stores'
// key tables from images.xml and sounds.xml with the game's naming rules.
class TDataFolder {
public:
    explicit TDataFolder(std::string root);

    // The real path of a data-relative path, or nothing when no file matches.
    std::optional<std::string> Resolve(const std::string& relative) const;

    struct XmlDeleter {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    using XmlDocument = std::unique_ptr<xmlDoc, XmlDeleter>;
    // Parses a data-relative XML file; on failure returns null and sets `error`.
    XmlDocument ParseXml(const std::string& relative, std::string& error) const;
    // The same for a file whose root element must carry this name (without regard to case); on failure returns
    // null and adds the parse error or "<file>: the root is not <root>" to `problems`.
    XmlDocument ParseXmlWithRoot(const std::string& relative, const std::string& root,
                                 std::vector<std::string>& problems) const;

    // Width and height from a PNG's header; nothing when the file is not a PNG.
    static std::optional<std::pair<int, int>> PngSize(const std::string& path);

    struct StoreEntry {
        std::string file;        // data-relative path of the picture or sound
        std::string description; // where the entry came from, for messages
        int frameWidth = 0;      // frame size of a strip; 0 for a single picture or an atlas rectangle
        int frameHeight = 0;
    };
    // Upper-cased key -> entry; problems (missing files, bad atlas rectangles) are appended to `problems`.
    std::map<std::string, StoreEntry> ImageStore(std::vector<std::string>& problems) const;
    std::map<std::string, StoreEntry> SoundStore(std::vector<std::string>& problems) const;
    // Upper-cased key -> text of a text table in text/.
    std::map<std::string, std::string> TextTable(const std::string& file, std::vector<std::string>& problems) const;

    const std::string& Root() const { return root; }

private:
    void AddAtlas(const std::string& atlasFile, std::map<std::string, StoreEntry>& store, std::vector<std::string>& problems) const;

    std::string root;
};

// Helpers shared by the checks.
std::string UpperCase(std::string text);
std::string Attribute(xmlNode* node, const char* name);
// Names of a list in content/names: one per line; a "#" at the start of a line or after a space begins a note;
// blank lines are skipped.
std::vector<std::string> ReadNameList(const std::string& path);
