#pragma once

#include <string>
#include <utility>
#include <vector>

// A flat JSON object that describes the running game for automated runs: the loop adds the tick and the screen's
// name, and each screen adds what a test may want to check.
class TStateWriter
{
public:
    void Add(const std::string& key, const std::string& value);
    void Add(const std::string& key, const char* value) { Add(key, std::string(value)); }
    void Add(const std::string& key, long long value);
    void Add(const std::string& key, int value) { Add(key, static_cast<long long>(value)); }
    void Add(const std::string& key, double value);
    void AddBool(const std::string& key, bool value);
    // A value that is already JSON text (an object, an array or null).
    void AddRaw(const std::string& key, const std::string& json);
    void Add(const std::string& key, const TStateWriter& object) { AddRaw(key, object.Json()); }
    // An array of JSON texts.
    void AddArray(const std::string& key, const std::vector<std::string>& items);
    static std::string Array(const std::vector<std::string>& items);
    std::string Json() const;
    // The JSON text of the key's last value ("" when the key was never added): scripts look up buttons by it.
    std::string Find(const std::string& key) const;

    static std::string Quote(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> fields; // key, JSON text of the value
};
