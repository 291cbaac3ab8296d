#pragma once

#include <string>
#include <vector>

// Writes a whole file or nothing: the bytes go to a temporary name beside the target, which is renamed over it
// only when everything was written. A content tool that fails therefore never leaves a half file for the build.
class TOutputFile {
public:
    // Throws std::runtime_error with the path when the file cannot be written.
    static void Write(const std::string& path, const std::vector<unsigned char>& bytes);
    static void WriteText(const std::string& path, const std::string& text);
};
