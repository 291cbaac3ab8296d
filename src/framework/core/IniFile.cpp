/*
 * Keeps settings as an ordered list and exchanges them with a text file that is read and rewritten
 * whole. Entries must be added before a read, since reading fills in values for names already
 * listed and ignores other lines. After a successful Load those other lines are gone from the
 * file, because Save writes the list alone. The free functions work on a file directly, without a
 * list, and use the same line splitting.
 */
#include "framework/core/IniFile.h"

#include "framework/core/XmlDocument.h"
#include "platform/FileSystem.h"

namespace
{
// Settings files are tiny; anything far larger is not ours and is read no further than this.
constexpr std::size_t MaxSettingsBytes = 16u << 20;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        // For a last line without a newline this goes past the end and stops the loop. A closing
        // newline adds no empty line, but blank lines in between are kept.
        start = end + 1;
    }
    return lines;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    if (!FileSystem::ReadTextFile(path, text, MaxSettingsBytes))
        return false;
    lines = SplitLines(text);
    return true;
}
} // namespace

void SplitIniLine(const std::string& line, std::string& name, std::string& value)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
    {
        // A line without "=" is all name, so in Read it empties the entry of that name.
        name = ToUpperAscii(line);
        value.clear();
        return;
    }
    name = ToUpperAscii(line.substr(0, equals));
    value = line.substr(equals + 1);
}

void TIniFile::Add(const std::string& name, const std::string& value)
{
    Items.push_back({ToUpperAscii(name), value});
}

void TIniFile::Read()
{
    std::vector<std::string> lines;
    if (!ReadLines(Path(), lines))
        return;
    std::string name;
    std::string value;
    for (const std::string& line : lines)
    {
        SplitIniLine(line, name, value);
        // A name repeated in the file ends with its last line's value here, while ReadIniValue
        // stops at the first.
        for (TIniLine& item : Items)
            if (item.Name == name)
                item.Value = value;
    }
}

TStatus TIniFile::Load()
{
    // A failed read is not reported: the entries keep their values, and the caller gets the status
    // of the write.
    Read();
    return Save();
}

TStatus TIniFile::Save() const
{
    std::string text;
    for (const TIniLine& item : Items)
        text += item.Name + "=" + item.Value + "\n";
    std::string error;
    if (!FileSystem::WriteTextFileAtomic(Path(), text, error))
        return TStatus::Failure(error);
    return {};
}

std::string TIniFile::Get(const std::string& name) const
{
    const std::string key = ToUpperAscii(name);
    for (const TIniLine& item : Items)
        if (item.Name == key)
            return item.Value;
    return {};
}

std::string ReadIniValue(const std::string& file, const std::string& key)
{
    std::vector<std::string> lines;
    if (!ReadLines(file, lines))
        return {};
    const std::string wanted = ToUpperAscii(key);
    std::string name;
    std::string value;
    for (const std::string& line : lines)
    {
        SplitIniLine(line, name, value);
        if (name == wanted)
            return value;
    }
    return {};
}

int CopyIniReplacing(const std::string& source, const std::string& target, const std::string& key,
                     const std::string& value)
{
    std::vector<std::string> lines;
    if (!ReadLines(FileSystem::ResolveNoCase(source), lines))
        return 0;
    const std::string wanted = ToUpperAscii(key);
    std::string text;
    std::string name;
    std::string lineValue;
    for (const std::string& line : lines)
    {
        SplitIniLine(line, name, lineValue);
        // Replaces the matching lines and copies the rest; a key that the source lacks is not
        // added. Lines end in a plain newline, since the carriage return was removed in splitting.
        text += (name == wanted ? wanted + "=" + value : line) + "\n";
    }
    std::string error;
    return FileSystem::WriteTextFileAtomic(target, text, error) ? 1 : 0;
}
