/*
 * Keeps stage times in the order they were added and counts decodes in a map keyed by kind and
 * path, which the queries scan in full.
 */
#include "framework/core/LoadStats.h"

void TLoadStats::AddStage(const std::string& name, std::int64_t microseconds)
{
    stages.push_back(TStage{name, microseconds});
}

void TLoadStats::CountDecode(const std::string& path, TKind kind)
{
    // A new key starts at 0, so the first decode makes it 1; one path under two kinds is counted
    // separately.
    ++decodes[{kind, path}];
}

int TLoadStats::Decodes(TKind kind) const
{
    int total = 0;
    for (const auto& [key, count] : decodes)
        if (key.first == kind)
            total += count;
    return total;
}

std::vector<std::string> TLoadStats::Repeated(TKind kind) const
{
    std::vector<std::string> paths;
    // The map sorts by kind and then path, so the matches need no sorting.
    for (const auto& [key, count] : decodes)
        if (key.first == kind && count > 1)
            paths.push_back(key.second);
    return paths;
}

std::vector<std::string> TLoadStats::Files(TKind kind) const
{
    std::vector<std::string> paths;
    for (const auto& [key, count] : decodes)
        if (key.first == kind)
            paths.push_back(key.second);
    return paths;
}
