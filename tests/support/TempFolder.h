#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh folder per test under the system's temporary folder, removed with everything in it afterwards.
class TTempFolder
{
public:
    TTempFolder()
    {
        std::random_device seed;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("saucelark-" + std::string(info->name()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    // The folder's path with a trailing "/" so names can be appended.
    std::string Root() const { return path.string() + "/"; }
    std::string Write(const std::string& relative, const std::string& content) const
    {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::string WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        return Write(relative, std::string(bytes.begin(), bytes.end()));
    }
    // Writes a file at an absolute path, making its folders.
    static void WriteFile(const std::string& file, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const std::string& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

private:
    std::filesystem::path path;
};
