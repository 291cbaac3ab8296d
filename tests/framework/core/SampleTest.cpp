/*
 * Checks how WAV and OGG data become samples, and that damaged input gives an error text and not a
 * sample. Most tests build a file in memory from generated tones, change or shorten its bytes if
 * needed and pass it to FromBytes; the last two go through files on disk. A result has to be
 * tested before its value is used, since a failure carries only the error. Streamed samples hold
 * no frames of their own and are read through a reader.
 */
#include "framework/core/Sample.h"

#include "framework/core/Fatal.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Level of one channel in interleaved data: starts at that channel's first value and steps over
// the others. Without any values it answers 0, which avoids dividing by zero.
float Rms(const std::vector<float>& samples, int channels, int channel)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels))
    {
        sum += samples[i] * samples[i];
        ++count;
    }
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

// Keeps the first length bytes; length must not be greater than the size of bytes.
std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}
} // namespace

TEST(SampleTest, WavFilesDecodeToTheirFrames)
{
    struct TCase
    {
        int channels;
        int bits;
        int rate;
        float tolerance;
    };
    // The tolerances follow the sample width: one step is 1 / 32768 with 16 bits and 1 / 128,
    // about 0.008, with 8 bits.
    const TCase cases[] = {{1, 16, 44100, 1e-4f}, {2, 16, 22050, 1e-4f}, {1, 8, 11025, 0.01f}, {2, 8, 48000, 0.01f}};
    for (const TCase& test : cases)
    {
        const TPcmData source = ToneFrames(test.channels, test.rate, 500, 0.7f);
        auto sample = TSample::FromBytes(WavFile(source, test.bits), SampleFlags::Loop, "tone.wav");
        ASSERT_TRUE(sample) << sample.Error();
        const TSample& decoded = *sample.Value();
        EXPECT_EQ(decoded.Channels(), test.channels);
        EXPECT_EQ(decoded.Rate(), test.rate);
        EXPECT_EQ(decoded.FrameCount(), 500);
        EXPECT_TRUE(decoded.Looped());
        EXPECT_FALSE(decoded.Streamed());
        // FrameCount counts a stereo pair once, while Samples holds each value, so 500 stereo
        // frames are 1000 samples.
        ASSERT_EQ(decoded.Samples().size(), source.samples.size());
        for (std::size_t i = 0; i < source.samples.size(); ++i)
            ASSERT_NEAR(decoded.Samples()[i], source.samples[i], test.tolerance) << "sample " << i;
    }
}

TEST(SampleTest, DamagedWavFilesGiveAFailure)
{
    const std::vector<std::uint8_t> good = WavFile(ToneFrames(1, 44100, 100, 0.5f), 16);
    // Overwrites bytes in a fresh copy of the good file, so each case has one changed field. The
    // offset and the new bytes must lie inside the file.
    auto patched = [&good](std::size_t offset, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(offset));
        return copy;
    };
    struct TCase
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Offsets are those of a plain WAV header, with numbers stored low byte first. The order of
    // the checks matters: three channels or 24 bits also contradict the stored block size of 2, so
    // both must be reported before the block size is compared. A block size of 4 would suit 16-bit
    // stereo, but this file is mono. Renaming the data chunk leaves a chunk to be skipped and no
    // sound.
    const TCase cases[] = {
        {"empty", {}, "neither a WAV nor an OGG file"},
        {"not WAVE", patched(8, {'A', 'V', 'I', ' '}), "neither a WAV nor an OGG file"},
        {"float format", patched(20, {3, 0}), "only PCM WAV files are supported"},
        {"three channels", patched(22, {3, 0}), "only mono or stereo WAV files are supported"},
        {"24 bits", patched(34, {24, 0}), "only 8- or 16-bit WAV files are supported"},
        {"rate 0", patched(24, {0, 0, 0, 0}), "the sample rate is not valid"},
        {"block size", patched(32, {4, 0}), "the block size does not match the format"},
        {"format chunk short", patched(16, {8, 0, 0, 0}), "the format chunk is too short"},
        {"data size beyond the file", patched(40, {0xFF, 0xFF, 0xFF, 0x7F}), "the WAV file is truncated"},
        {"no data", patched(36, {'l', 'i', 's', 't'}), "the WAV file has no data"},
    };
    for (const TCase& test : cases)
    {
        auto sample = TSample::FromBytes(test.bytes, 0, "bad.wav");
        ASSERT_FALSE(sample) << test.what;
        EXPECT_EQ(sample.Error(), std::string("bad.wav: ") + test.message) << test.what;
    }
}

TEST(SampleTest, EveryTruncationOfAWavFileFails)
{
    const std::vector<std::uint8_t> good = WavFile(ToneFrames(2, 22050, 50, 0.5f), 16);
    // Without this check, a file that never loads would let the loop below pass for the wrong
    // reason.
    ASSERT_TRUE(TSample::FromBytes(good, 0, "whole.wav"));
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(TSample::FromBytes(Cut(good, length), 0, "cut.wav")) << "cut at " << length;
}

TEST(SampleTest, OggFilesDecodeWholeOrStreamed)
{
    for (int channels : {1, 2})
    {
        const TPcmData source = ToneFrames(channels, 44100, 22050, 0.5f);
        const std::vector<std::uint8_t> file = OggFile(source);
        auto whole = TSample::FromBytes(file, 0, "tone.ogg");
        ASSERT_TRUE(whole) << whole.Error();
        EXPECT_EQ(whole.Value()->Channels(), channels);
        EXPECT_EQ(whole.Value()->Rate(), 44100);
        EXPECT_EQ(whole.Value()->FrameCount(), 22050);
        // The decoded tone is compared with its source by level and not value by value, since
        // encoding changes the single samples.
        for (int channel = 0; channel < channels; ++channel)
            EXPECT_NEAR(Rms(whole.Value()->Samples(), channels, channel), Rms(source.samples, channels, channel),
                        0.02f);

        auto streamed = TSample::FromBytes(file, SampleFlags::Stream, "tone.ogg");
        ASSERT_TRUE(streamed) << streamed.Error();
        EXPECT_TRUE(streamed.Value()->Streamed());
        // No frames are held in memory, yet the length has to be known before anything is read.
        EXPECT_TRUE(streamed.Value()->Samples().empty());
        EXPECT_EQ(streamed.Value()->FrameCount(), 22050);
        // The stream gives the same frames as the whole decode, as stereo.
        auto reader = streamed.Value()->OpenReader();
        ASSERT_TRUE(reader);
        std::vector<float> frames(30000 * 2);
        // The buffer has room for more than the sound, so the read must stop at the end and answer
        // the shorter count.
        ASSERT_EQ(reader->Read(frames.data(), 30000), 22050);
        // The reader writes two values a frame even for mono, so its index is 2 * i, while the
        // whole decode uses i * channels. Both point at the left side.
        for (int i = 0; i < 22050; i += 97)
            ASSERT_NEAR(frames[2 * i], whole.Value()->Samples()[static_cast<std::size_t>(i * channels)], 1e-6f);
    }
}

TEST(SampleTest, LoopedStreamWrapsAround)
{
    auto sample = TSample::FromBytes(OggFile(ToneFrames(1, 22050, 2000, 0.5f)),
                                     SampleFlags::Stream | SampleFlags::Loop, "loop.ogg");
    ASSERT_TRUE(sample) << sample.Error();
    auto reader = sample.Value()->OpenReader();
    std::vector<float> frames(7000 * 2);
    // 7000 frames out of 2000 are three and a half passes; a looped reader fills the whole request
    // and does not stop at the end.
    EXPECT_EQ(reader->Read(frames.data(), 7000), 7000);
    // The frame after one full pass is the first frame again.
    EXPECT_NEAR(frames[2 * 2000], frames[0], 1e-6f);
    EXPECT_NEAR(frames[2 * 2001], frames[2], 1e-6f);
}

TEST(SampleTest, TruncatedOrDamagedOggFilesFail)
{
    const std::vector<std::uint8_t> good = OggFile(ToneFrames(2, 44100, 44100, 0.5f));
    // Keeps the fixed offset 60 and the one 10 bytes before the end inside the file.
    ASSERT_GT(good.size(), 1000u);
    for (int flags : {0, SampleFlags::Stream})
    {
        // The step spreads about a hundred cuts over the file. It may pass over the cut that loses
        // just the last byte, so that one is tried separately.
        for (std::size_t length = 0; length < good.size(); length += 1 + good.size() / 97)
            EXPECT_FALSE(TSample::FromBytes(Cut(good, length), flags, "cut.ogg")) << "cut at " << length;
        EXPECT_FALSE(TSample::FromBytes(Cut(good, good.size() - 1), flags, "cut.ogg"));
        for (std::size_t offset : {std::size_t{60}, good.size() / 3, good.size() / 2, good.size() - 10})
        {
            std::vector<std::uint8_t> damaged = good;
            // Flipping bits with a non-zero mask always changes the byte. OGG pages carry a
            // checksum, so the change has to be noticed wherever it falls, and for a stream when
            // it is loaded, not during playback.
            damaged[offset] ^= 0x5A;
            auto sample = TSample::FromBytes(damaged, flags, "damaged.ogg");
            ASSERT_FALSE(sample) << "byte " << offset;
            // rfind from position 0 tests for a prefix, so more detail may follow in the message.
            EXPECT_EQ(sample.Error().rfind("damaged.ogg: the OGG file is damaged", 0), 0u) << sample.Error();
        }
    }
}

TEST(SampleTest, FilesAreFoundWithoutRegardToCase)
{
    TAudioTempFolder folder;
    folder.Write("Sound/Click.WAV", WavFile(ToneFrames(1, 44100, 100, 0.5f), 16));
    // Both the folder and the file name differ in case from what was written.
    auto sample = TSample::Load(folder.Root() + "sound/click.wav", 0);
    ASSERT_TRUE(sample) << sample.Error();
    EXPECT_EQ(sample.Value()->FrameCount(), 100);

    const std::string missing = folder.Root() + "sound/none.wav";
    auto absent = TSample::Load(missing, 0);
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.Error(), missing + ": the file cannot be read");
}

TEST(SampleTest, LoadSoundOrFailRaisesTheFatalMessage)
{
    TAudioTempFolder folder;
    const std::string path = folder.Root() + "broken.wav";
    // Starts like a WAV file and then breaks off. The fatal message names only the path, not the
    // reason for the failure.
    folder.Write("broken.wav", std::string("RIFF...."));
    try
    {
        LoadSoundOrFail(path, 0);
        // FAIL returns from the test and does not throw, so the handler below sees only what
        // LoadSoundOrFail raises.
        FAIL() << "no fatal error";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Error loading sample " + path);
    }
}
