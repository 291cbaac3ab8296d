/*
 * Creates missing parent folders, writes the bytes to a ".part" file and renames it onto the
 * target as the last step. WriteText takes the same path with the characters unchanged.
 */
#include "OutputFile.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

void TOutputFile::Write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path());
    }
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        throw std::runtime_error("cannot create " + temporary);
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    // The file is closed even after a failed write, before it is removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, target);
}

void TOutputFile::WriteText(const std::string& path, const std::string& text)
{
    Write(path, std::vector<unsigned char>(text.begin(), text.end()));
}
