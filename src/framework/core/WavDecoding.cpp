/*
 * Turns the bytes of a RIFF WAVE file into float samples. DecodeWav walks the chunks from the
 * front, lets ReadFormat check the format chunk, stops at the first data chunk and passes its
 * frames to ConvertFrames. The format has to come before the data, since the walk does not go past
 * the data. Problems come back as text in a failed result.
 */
#include "framework/core/WavDecoding.h"

#include <cstring>

namespace
{
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::uint32_t MaxRate = 384000;
constexpr std::size_t ChunkHeaderSize = 8;

std::uint16_t ReadU16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Each byte is widened to unsigned 32 bits before its shift; as a plain int, the top byte would be
// shifted into the sign bit.
std::uint32_t ReadU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

struct TWavFormat
{
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Reads the "fmt " chunk body; answers "" or what is wrong.
std::string ReadFormat(const std::uint8_t* body, std::uint32_t size, TWavFormat& format)
{
    if (size < 16)
        return "the format chunk is too short";
    std::uint16_t tag = ReadU16(body);
    if (tag == FormatExtensible)
    {
        // The sub-format GUID starts 24 bytes in; its first two bytes are the real format tag.
        if (size < 40)
            return "the extended format chunk is too short";
        tag = ReadU16(body + 24);
    }
    if (tag != FormatPcm)
        return "only PCM WAV files are supported";
    format.channels = ReadU16(body + 2);
    // Kept unsigned until the range check, so a huge value cannot turn negative in the cast to
    // int.
    const std::uint32_t rate = ReadU32(body + 4);
    format.blockAlign = ReadU16(body + 12);
    format.bits = ReadU16(body + 14);
    if (format.channels != 1 && format.channels != 2)
        return "only mono or stereo WAV files are supported";
    if (format.bits != 8 && format.bits != 16)
        return "only 8- or 16-bit WAV files are supported";
    if (rate == 0 || rate > MaxRate)
        return "the sample rate is not valid";
    format.rate = static_cast<int>(rate);
    // 16-bit stereo needs 2 * 16 / 8 = 4 bytes. The match makes blockAlign nonzero for the
    // division in DecodeWav and keeps ConvertFrames inside the data chunk.
    if (format.blockAlign != format.channels * format.bits / 8)
        return "the block size does not match the format";
    return "";
}

void ConvertFrames(const std::uint8_t* data, std::size_t frames, const TWavFormat& format, std::vector<float>& out)
{
    const std::size_t count = frames * static_cast<std::size_t>(format.channels);
    out.resize(count);
    if (format.bits == 8)
    {
        // Unsigned 8-bit samples are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        for (std::size_t i = 0; i < count; ++i)
            out[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        // The cast restores the sign: the bytes 00 80 read as 0x8000, become -32768 and give -1.
        const auto value = static_cast<std::int16_t>(ReadU16(data + i * 2));
        out[i] = static_cast<float>(value) / 32768.0f;
    }
}
} // namespace

bool LooksLikeWav(const std::vector<std::uint8_t>& bytes)
{
    // The size test comes first so that both comparisons stay inside the buffer; the size field in
    // bytes 4 to 7 is not compared.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

TResult<TPcmData> DecodeWav(const std::vector<std::uint8_t>& bytes)
{
    if (!LooksLikeWav(bytes))
        return TResult<TPcmData>::Failure("not a WAV file");
    TWavFormat format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    std::size_t offset = 12;
    while (data == nullptr && offset < bytes.size())
    {
        // The loop condition keeps offset below the size, so this subtraction cannot wrap.
        if (bytes.size() - offset < ChunkHeaderSize)
            return TResult<TPcmData>::Failure("the WAV file is truncated");
        const std::uint8_t* header = bytes.data() + offset;
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t available = bytes.size() - offset - ChunkHeaderSize;
        if (size > available)
            return TResult<TPcmData>::Failure("the WAV file is truncated");
        const std::uint8_t* body = header + ChunkHeaderSize;
        if (std::memcmp(header, "fmt ", 4) == 0)
        {
            const std::string problem = ReadFormat(body, size, format);
            if (!problem.empty())
                return TResult<TPcmData>::Failure(problem);
            haveFormat = true;
        }
        else if (std::memcmp(header, "data", 4) == 0)
        {
            data = body;
            dataSize = size;
        }
        // Chunks are padded to an even size; the pad byte of the last chunk may be missing.
        offset += ChunkHeaderSize + size + (size & 1u);
    }
    if (!haveFormat)
        return TResult<TPcmData>::Failure("the WAV file has no format before its data");
    if (data == nullptr)
        return TResult<TPcmData>::Failure("the WAV file has no data");
    // The division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = dataSize / static_cast<std::uint32_t>(format.blockAlign);
    if (frames == 0)
        return TResult<TPcmData>::Failure("the WAV file holds no sound");
    TPcmData pcm;
    pcm.channels = format.channels;
    pcm.rate = format.rate;
    ConvertFrames(data, frames, format, pcm.samples);
    return pcm;
}
