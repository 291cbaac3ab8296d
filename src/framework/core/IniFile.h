#pragma once

#include "framework/core/Result.h"

#include <string>
#include <vector>

// One NAME=value entry of the settings file; the name is stored upper-cased.
struct TIniLine
{
    std::string Name;
    std::string Value;
};

// The settings file: an ordered list of entries that the game object fills from its fields, overlays with the
// file's values, writes back, and copies into its fields. FileName is the path without ".ini".
class TIniFile
{
public:
    void Clear() { Items.clear(); }
    void Add(const std::string& name, const std::string& value);
    // Overlays the known entries with the file's values (an unreadable file changes nothing), then rewrites the
    // file at once in its canonical form.
    TStatus Load();
    // The overlay alone, without the rewrite.
    void Read();
    // Writes every entry in list order, atomically: the old file survives any failure.
    TStatus Save() const;
    // The value of an entry, "" when there is none.
    std::string Get(const std::string& name) const;
    std::string Path() const { return FileName + ".ini"; }

    std::vector<TIniLine> Items;
    std::string FileName;
};

// Splits a settings line at its first "="; the name is upper-cased, spaces are kept.
void SplitIniLine(const std::string& line, std::string& name, std::string& value);
// The value of the first line whose name matches key (both upper-cased); "" when none or unreadable.
std::string ReadIniValue(const std::string& file, const std::string& key);
// Copies source to target line by line, replacing the line named key by KEY=value. 0 when the source cannot be
// read (or the target cannot be written), else 1.
int CopyIniReplacing(const std::string& source, const std::string& target, const std::string& key,
                     const std::string& value);
