/*
 * Supplies audio tests with sound data and a game to play it in. Tones or constant levels are made
 * as interleaved float samples, which can be packed into WAV or OGG bytes in memory and written to
 * a temporary folder. The game fixture connects a silent device, channels and a settings file, and
 * sound then advances when the test calls Ticks. Its destructor shuts the audio down while the
 * device still exists.
 */
#pragma once

#include "framework/core/ChannelArray.h"
#include "framework/core/Channel.h"
#include "framework/core/IniFile.h"
#include "framework/core/Mixer.h"
#include "framework/core/Sample.h"
#include "platform/Platform.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Sound fixtures for audio tests: generated tones, WAV and OGG files built in memory, and a game object whose
// mixer runs on a silent device, pumped by the test the way the main loop pumps it.

inline TPcmData ToneFrames(int channels, int rate, int frames, float amplitude, float frequency = 441.0f)
{
    TPcmData pcm;
    pcm.channels = channels;
    pcm.rate = rate;
    for (int i = 0; i < frames; ++i)
    {
        // The wave starts at zero. At the default 441 Hz and a rate of 44100 one period is 100
        // frames.
        const float value = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / rate);
        for (int channel = 0; channel < channels; ++channel)
            pcm.samples.push_back(channel == 0 ? value : value * 0.5f);
    }
    return pcm;
}

// Mono frames at one steady level, so a change of volume can be read straight from a sample.
inline TPcmData ConstantFrames(int rate, int frames, float value)
{
    TPcmData pcm;
    pcm.channels = 1;
    pcm.rate = rate;
    pcm.samples.assign(static_cast<std::size_t>(frames), value);
    return pcm;
}

// Low byte first, as WAV files need: 0x1234 is stored as 34 12.
inline void PutU16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    // Copies exactly four characters without the terminator, so the tag must have at least four.
    out.insert(out.end(), tag, tag + 4);
}

// A PCM WAV file of the frames at 8 or 16 bits.
inline std::vector<std::uint8_t> WavFile(const TPcmData& pcm, int bits)
{
    std::vector<std::uint8_t> data;
    for (float value : pcm.samples)
    {
        // 8-bit samples are unsigned around 128: 1.0 becomes 255, 0 becomes 128 and -1.0 becomes
        // 1. 16-bit ones are signed, up to 32767 either way. The values must lie within -1 to 1,
        // since the casts wrap instead of clamping.
        if (bits == 8)
            data.push_back(static_cast<std::uint8_t>(std::lround(value * 127.0f) + 128));
        else
            PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0f))));
    }
    // Bytes in one frame over the channels together: stereo at 16 bits gives 4.
    const unsigned blockAlign = static_cast<unsigned>(pcm.channels * bits / 8);
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    // The size leaves out the tag and itself: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    PutU32(file, static_cast<std::uint32_t>(36 + data.size()));
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    PutU32(file, 16);
    PutU16(file, 1);
    PutU16(file, static_cast<unsigned>(pcm.channels));
    PutU32(file, static_cast<std::uint32_t>(pcm.rate));
    PutU32(file, static_cast<std::uint32_t>(pcm.rate) * blockAlign);
    PutU16(file, blockAlign);
    PutU16(file, static_cast<unsigned>(bits));
    PutTag(file, "data");
    PutU32(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// An OGG Vorbis file of the frames, encoded with libvorbisenc.
inline std::vector<std::uint8_t> OggFile(const TPcmData& pcm)
{
    std::vector<std::uint8_t> file;
    // A page points into memory owned by the stream, so its bytes are copied before the next page
    // is asked for.
    auto append = [&file](const ogg_page& page) {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing ends the header pages here, because Vorbis audio has to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);
    const int frames = static_cast<int>(pcm.samples.size()) / pcm.channels;
    // The encoder wants one array per channel, so the loop below takes the interleaved samples
    // apart.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int channel = 0; channel < pcm.channels; ++channel)
            buffer[channel][i] = pcm.samples[static_cast<std::size_t>(i * pcm.channels + channel)];
    vorbis_analysis_wrote(&dsp, frames);
    // Zero frames mark the end of the stream and let the encoder finish its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0)
                append(page);
        }
    }
    // Writes out whatever pageout was still holding back for a fuller page.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);
    // Cleared in reverse order of set-up; the info goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// A folder under the system's temporary folder, removed with its contents afterwards.
class TAudioTempFolder
{
public:
    TAudioTempFolder()
    {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("saucelark-audio-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TAudioTempFolder()
    {
        // The error-code form doesn't throw for a failed removal, which would end the program from
        // inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TAudioTempFolder(const TAudioTempFolder&) = delete;
    TAudioTempFolder& operator=(const TAudioTempFolder&) = delete;

    std::string Root() const { return path.string() + "/"; }
    std::string Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when its path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string Write(const std::string& relative, const std::string& text) const
    {
        return Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::filesystem::path path;
};

// A game object with a silent sound device, its three channels and the pool of 16, ticking at normal speed, and
// its settings file in a temporary folder.
class TAudioTestGame : public TTestGame
{
public:
    TAudioTestGame()
    {
        // Keeps settings written by a test inside the temporary folder.
        game.Ini->FileName = folder.Root() + "settings";
        game.FixedRateLogic->Delta = 1.0f;
        // The device is put in place before the driver is chosen and the channels are made.
        game.Audio = device.get();
        game.ChangeSoundDriver("FreeAudio", 0);
        game.MusicChannel = game.NewChannel();
        game.SpeechChannel = game.NewChannel();
        game.EscapeChannel = game.NewChannel();
        game.ChannelsCreate(16);
    }
    // The body runs before the members are destroyed, so the audio closes while the device lives;
    // the game itself belongs to the base class and goes last.
    ~TAudioTestGame()
    {
        game.Kill();
        game.CloseAudio();
    }

    // Runs the sound device for this many 5 ms ticks.
    void Ticks(int count)
    {
        // Ticks(200) therefore runs one second of sound.
        for (int i = 0; i < count; ++i)
            game.PumpAudio(5);
    }

    TAudioTempFolder folder;
    // Owned here; the game holds a plain pointer to it.
    std::unique_ptr<TAudioDevice> device = CreateSilentAudioDevice();
};
