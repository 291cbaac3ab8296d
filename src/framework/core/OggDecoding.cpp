/*
 * Checks and decodes Ogg Vorbis sound held in memory, with libvorbisfile reaching the bytes
 * through callbacks over TMemorySource. InspectOgg tests signature, pages, decoder and format in
 * that order, and DecodeOgg builds on it before turning the whole sound into interleaved samples.
 * OpenOggReader instead decodes piece by piece as frames are asked for, and does not walk the
 * pages first. Each decoder shares ownership of the bytes and has its own read position.
 */
#include "framework/core/OggDecoding.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr std::size_t PageHeaderSize = 27;
constexpr std::uint8_t EndOfStreamFlag = 0x04;
constexpr int DecodeBlockFrames = 4096;
// Sound effects are decoded whole; anything longer than this is not an effect and would only eat memory.
constexpr std::int64_t MaxDecodedFrames = 48000LL * 60 * 5;
// A stream that keeps reporting damage gives up instead of spinning on the sound card's thread.
constexpr int MaxHolesPerRead = 8;

// Built at compile time: each entry is what its byte leaves in the register after eight shifts
// from the top. For 1, seven shifts bring the bit to the top and the eighth gives 0x04C11DB7.
constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

// The page checksum, computed with its own four bytes (22 to 25 of the header) taken as zero.
std::uint32_t PageCrc(const std::uint8_t* page, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        // The byte leaving the top of the register, mixed with the new one, picks the entry, so
        // the table replaces eight single-bit steps.
        crc = (crc << 8) ^ CrcTable[((crc >> 24) & 0xFFu) ^ byte];
    }
    return crc;
}

std::uint32_t ReadU32(const std::uint8_t* at)
{
    // Lowest byte first, whatever the machine's own order. The casts come before the shifts
    // because a plain byte would be promoted to signed int.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Walks every page: each must be whole, start where the last ended and carry a matching checksum, and the last
// must close the stream. Answers "" or what is wrong.
std::string CheckPages(const std::vector<std::uint8_t>& bytes)
{
    std::size_t offset = 0;
    bool ended = false;
    while (offset < bytes.size())
    {
        const std::size_t left = bytes.size() - offset;
        const std::uint8_t* page = bytes.data() + offset;
        // Each length is tested before the bytes it covers are read: the fixed header first, then
        // the segment table, then the body.
        if (left < PageHeaderSize)
            return "the OGG file is truncated";
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            return "the OGG file is damaged at byte " + std::to_string(offset);
        const std::size_t segments = page[26];
        if (left < PageHeaderSize + segments)
            return "the OGG file is truncated";
        // The body is as long as its segment lengths together: two segments of 255 and 45 give
        // 300, and a page of 27 + 2 + 300 = 329 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += page[PageHeaderSize + i];
        const std::size_t pageSize = PageHeaderSize + segments + body;
        if (left < pageSize)
            return "the OGG file is truncated";
        if (PageCrc(page, pageSize) != ReadU32(page + 22))
            return "the OGG file is damaged at byte " + std::to_string(offset);
        // Overwritten by each page, so after the loop it tells of the last one; empty input leaves
        // it false.
        ended = (page[5] & EndOfStreamFlag) != 0;
        offset += pageSize;
    }
    if (!ended)
        return "the OGG file is truncated";
    return "";
}

// The file as libvorbisfile sees it: a seekable stream over bytes in memory.
struct TMemorySource
{
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::size_t position = 0;
};

std::size_t ReadSource(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& memory = *static_cast<TMemorySource*>(source);
    if (size == 0)
        return 0;
    // Whole items only, as with fread: with 10 bytes left and items of 4, two are copied. The
    // subtraction cannot wrap because position never passes the size.
    const std::size_t items = std::min(count, (memory.bytes->size() - memory.position) / size);
    std::memcpy(out, memory.bytes->data() + memory.position, items * size);
    memory.position += items * size;
    return items;
}

int SeekSource(void* source, ogg_int64_t offset, int whence)
{
    auto& memory = *static_cast<TMemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(memory.bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(memory.position);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    // Compared without adding base and offset first, which could overflow. Landing exactly on the
    // end is allowed: at 40 of 100 bytes, SEEK_CUR takes -40 to 60.
    if (offset < -base || offset > size - base)
        return -1;
    memory.position = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellSource(void* source)
{
    return static_cast<long>(static_cast<TMemorySource*>(source)->position);
}

// An open decoder; it keeps pointers into itself, so it never moves.
class TOggFile
{
public:
    explicit TOggFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes) { source.bytes = std::move(bytes); }
    ~TOggFile()
    {
        // ov_clear is due only for a decoder that opened.
        if (open)
            ov_clear(&file);
    }
    TOggFile(const TOggFile&) = delete;
    TOggFile& operator=(const TOggFile&) = delete;

    bool Open()
    {
        // No close callback, since the bytes are released with the shared pointer in source.
        const ov_callbacks callbacks{ReadSource, SeekSource, nullptr, TellSource};
        open = ov_open_callbacks(&source, &file, nullptr, 0, callbacks) == 0;
        return open;
    }
    OggVorbis_File* Handle() { return &file; }

private:
    TMemorySource source;
    OggVorbis_File file{};
    bool open = false;
};

// Streams one open decoder as stereo floats. A read comes back short when the sound ends without
// looping, the rewind fails or the decoder reports an error it does not skip.
class TOggReader : public TSampleReader
{
public:
    TOggReader(std::unique_ptr<TOggFile> file, bool looped) : file(std::move(file)), looped(looped) {}

    int Read(float* stereoFrames, int frameCount) override
    {
        int done = 0;
        int holes = 0;
        while (done < frameCount)
        {
            float** pcm = nullptr;
            int section = 0;
            // Gives at most the frames asked for and often fewer, hence the loop. The samples stay
            // in the decoder's own buffers, so they are copied out before the next call.
            const long count = ov_read_float(file->Handle(), &pcm, frameCount - done, &section);
            // The first seven holes of a read are skipped; the eighth falls through to the error
            // test below and ends it.
            if (count == OV_HOLE && ++holes < MaxHolesPerRead)
                continue;
            if (count < 0)
                break;
            if (count == 0)
            {
                // A loop that yields nothing after rewinding would spin forever.
                if (!looped || rewoundWithoutSound || ov_pcm_seek(file->Handle(), 0) != 0)
                    break;
                // Kept as a field, so it holds across reads until some sound arrives.
                rewoundWithoutSound = true;
                continue;
            }
            rewoundWithoutSound = false;
            // Asked again for each block, because chained streams may differ in channel count.
            const vorbis_info* info = ov_info(file->Handle(), section);
            const bool stereo = info != nullptr && info->channels > 1;
            for (long i = 0; i < count; ++i)
            {
                stereoFrames[2 * (done + i)] = pcm[0][i];
                // Mono goes to both sides.
                stereoFrames[2 * (done + i) + 1] = stereo ? pcm[1][i] : pcm[0][i];
            }
            done += static_cast<int>(count);
        }
        return done;
    }

private:
    std::unique_ptr<TOggFile> file;
    bool looped;
    bool rewoundWithoutSound = false;
};
} // namespace

bool LooksLikeOgg(const std::vector<std::uint8_t>& bytes)
{
    // The size test guards the comparison. A match shows the container only; whether it holds
    // Vorbis is settled by Open.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

TResult<TOggInfo> InspectOgg(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes)
{
    if (!LooksLikeOgg(*bytes))
        return TResult<TOggInfo>::Failure("not an OGG file");
    const std::string problem = CheckPages(*bytes);
    if (!problem.empty())
        return TResult<TOggInfo>::Failure(problem);
    TOggFile file(bytes);
    if (!file.Open())
        return TResult<TOggInfo>::Failure("not an OGG Vorbis file");
    // -1 asks for the current stream, which just after opening is the first. DecodeOgg checks the
    // channels of later ones itself.
    const vorbis_info* info = ov_info(file.Handle(), -1);
    if (info == nullptr || (info->channels != 1 && info->channels != 2))
        return TResult<TOggInfo>::Failure("only mono or stereo OGG files are supported");
    if (info->rate <= 0)
        return TResult<TOggInfo>::Failure("the sample rate is not valid");
    TOggInfo result;
    result.channels = info->channels;
    result.rate = static_cast<int>(info->rate);
    // ov_pcm_total answers a negative code when it cannot tell the length, and that becomes 0
    // frames.
    result.frames = std::max<ogg_int64_t>(0, ov_pcm_total(file.Handle(), -1));
    return result;
}

TResult<TPcmData> DecodeOgg(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes)
{
    auto info = InspectOgg(bytes);
    if (!info)
        return TResult<TPcmData>::Failure(info.Error());
    // Tested before the reserve below, so a huge stated length cannot claim the memory.
    if (info->frames > MaxDecodedFrames)
        return TResult<TPcmData>::Failure("the OGG file is too long for a sound effect");
    TOggFile file(bytes);
    if (!file.Open())
        return TResult<TPcmData>::Failure("not an OGG Vorbis file");
    TPcmData pcm;
    pcm.channels = info->channels;
    pcm.rate = info->rate;
    pcm.samples.reserve(static_cast<std::size_t>(info->frames * info->channels));
    while (true)
    {
        float** block = nullptr;
        int section = 0;
        const long count = ov_read_float(file.Handle(), &block, DecodeBlockFrames, &section);
        // Holes count as errors here too, unlike in TOggReader, so a damaged effect is refused
        // whole.
        if (count < 0)
            return TResult<TPcmData>::Failure("the OGG file is damaged");
        if (count == 0)
            break;
        const vorbis_info* part = ov_info(file.Handle(), section);
        // The samples are interleaved by one fixed channel count, so a change midway would
        // misplace all that follow.
        if (part == nullptr || part->channels != pcm.channels)
            return TResult<TPcmData>::Failure("the OGG file changes its channel count");
        // Counts the frames really decoded, since the stated length may have been 0 for unknown.
        if (static_cast<std::int64_t>(pcm.samples.size() / pcm.channels) + count > MaxDecodedFrames)
            return TResult<TPcmData>::Failure("the OGG file is too long for a sound effect");
        // Stereo is stored left, right, left, right, so 1000 frames make 2000 samples.
        for (long i = 0; i < count; ++i)
            for (int channel = 0; channel < pcm.channels; ++channel)
                pcm.samples.push_back(block[channel][i]);
    }
    if (pcm.samples.empty())
        return TResult<TPcmData>::Failure("the OGG file holds no sound");
    return pcm;
}

std::unique_ptr<TSampleReader> OpenOggReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool looped)
{
    // Held by pointer so that the opened decoder stays at one address when its ownership passes to
    // the reader.
    auto file = std::make_unique<TOggFile>(std::move(bytes));
    if (!file->Open())
        return nullptr;
    return std::make_unique<TOggReader>(std::move(file), looped);
}
