#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// How long each start-up stage took and which files the game decoded, kept by the application object. Benchmark
// runs print it (the start-up report), so slow loading or a picture decoded twice shows up; the game itself never
// decides anything by it.
class TLoadStats
{
public:
    enum class TKind
    {
        Image,         // a picture decoded into pixels
        Sound,         // a sound decoded whole into samples
        StreamedSound, // a sound kept compressed and decoded while it plays (music)
    };

    struct TStage
    {
        std::string name;
        std::int64_t microseconds = 0;
    };

    // The run's start and its first frame after loading, in microseconds of the monotonic clock.
    std::int64_t runStart = 0;
    std::int64_t firstFrame = 0;

    void AddStage(const std::string& name, std::int64_t microseconds);
    const std::vector<TStage>& Stages() const { return stages; }

    // path is the file as found on disk, so two spellings of one file count as one file.
    void CountDecode(const std::string& path, TKind kind);
    // Decodes of that kind, repeats included.
    int Decodes(TKind kind) const;
    // The files of that kind decoded more than once, in path order.
    std::vector<std::string> Repeated(TKind kind) const;
    // The files of that kind, in path order.
    std::vector<std::string> Files(TKind kind) const;

private:
    std::vector<TStage> stages;
    std::map<std::pair<TKind, std::string>, int> decodes;
};
