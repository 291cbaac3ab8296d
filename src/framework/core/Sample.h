#pragma once

#include "framework/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound loaded from a WAV or OGG Vorbis file, ready for the mixer: effects are decoded whole at load, music is
// kept compressed and decoded a little at a time while it plays. Immutable once loaded, so channels share it.

// Load flags.
namespace SampleFlags
{
constexpr int Loop = 1;
// Keep an OGG file compressed and decode it while it plays (music). WAV files are always decoded whole.
constexpr int Stream = 0x100;
} // namespace SampleFlags

// Decoded sound: interleaved float frames in -1..1.
struct TPcmData
{
    std::vector<float> samples;
    int channels = 0; // 1 or 2
    int rate = 0;     // frames per second
};

// Where one playing voice reads its sound from. Used by the mixer on the sound card's thread; created and
// destroyed on the main thread.
class TSampleReader
{
public:
    virtual ~TSampleReader() = default;
    // Writes up to frameCount interleaved stereo frames (mono is copied to both sides), wrapping around when
    // looped. Fewer than asked only at the end of an unlooped sound (or of a damaged stream).
    virtual int Read(float* stereoFrames, int frameCount) = 0;
};

class TSample : public std::enable_shared_from_this<TSample>
{
public:
    // Reads a WAV or OGG file (recognised by its signature; path matched without regard to case). The failure
    // says what is wrong with the file.
    static TResult<std::shared_ptr<TSample>> Load(const std::string& path, int flags);
    static TResult<std::shared_ptr<TSample>> FromBytes(std::vector<std::uint8_t> bytes, int flags,
                                                       const std::string& sourceName);
    static std::shared_ptr<TSample> FromPcm(TPcmData pcm, int flags);

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    bool Looped() const { return looped; }
    bool Streamed() const { return compressed != nullptr; }
    // Frames in the sound; for a streamed one, as its last page declares.
    std::int64_t FrameCount() const { return frameCount; }
    // The decoded frames; empty for a streamed sample.
    const std::vector<float>& Samples() const { return pcm.samples; }

    // A fresh reader positioned at the start; null when a stream cannot be opened.
    std::unique_ptr<TSampleReader> OpenReader() const;

private:
    TSample() = default;

    TPcmData pcm;
    std::shared_ptr<const std::vector<std::uint8_t>> compressed; // the OGG file of a streamed sample
    int channels = 0;
    int rate = 0;
    bool looped = false;
    std::int64_t frameCount = 0;
};

// Loads a sample the game cannot do without; a failure is fatal with "Error loading sample " + path.
std::shared_ptr<TSample> LoadSoundOrFail(const std::string& path, int flags);
