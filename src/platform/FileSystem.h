#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files and folders. Every call reports failure through its result; none throws or ends the program.

namespace FileSystem
{
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Entry names of a folder (no "." or ".."), sorted by name; false when it cannot be listed.
bool ListDirectory(const std::string& path, std::vector<std::string>& names);
// Creates the folder and every missing parent.
bool CreateDirectories(const std::string& path);
bool CreateDirectory(const std::string& path);
bool DeleteFile(const std::string& path);
bool CopyFile(const std::string& source, const std::string& target);
bool CreateEmptyFile(const std::string& path);
// Reads at most maxBytes; false when the file cannot be read or is larger.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes = 256u << 20);
bool ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes = 64u << 20);
// Writes to path + ".tmp", checks every write and the close, flushes to disk and renames over the old file, so
// the old file survives any failure or crash. The error text says what failed.
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string& error);

// Finds an existing file or folder whose path matches without regard to letter case, reading "\" as "/".
// Returns the path as it is on disk, or the normalised input when nothing matches.
std::string ResolveNoCase(const std::string& path);
} // namespace FileSystem
