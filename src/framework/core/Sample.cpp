/*
 * Turns WAV or OGG bytes into a shared sample and opens readers on it. Load passes the file's
 * bytes to FromBytes, which picks the decoder; decoded sound ends in FromPcm, while a streamed OGG
 * keeps its compressed bytes. OpenReader chooses the reader by whether those bytes are held. A
 * TPcmReader has its own position, so several can play one sample at once.
 */
#include "framework/core/Sample.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/OggDecoding.h"
#include "framework/core/WavDecoding.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace
{
// Reads a decoded sound; shares the sample so it outlives a reader still in the mixer.
class TPcmReader : public TSampleReader
{
public:
    TPcmReader(std::shared_ptr<const TSample> sample) : sample(std::move(sample)) {}

    int Read(float* stereoFrames, int frameCount) override
    {
        const std::vector<float>& samples = sample->Samples();
        const int channels = sample->Channels();
        const std::size_t total = samples.size() / static_cast<std::size_t>(channels);
        int done = 0;
        // Without the check on total, an empty looped sound would wrap to 0 and read a frame that
        // does not exist.
        while (done < frameCount && total > 0)
        {
            // Wrapping is tested before each frame, so one call may loop several times: a 3-frame
            // loop asked for 8 gives 0 1 2 0 1 2 0 1. An unlooped sound stays at its end, and
            // later calls return 0.
            if (position >= total)
            {
                if (!sample->Looped())
                    break;
                position = 0;
            }
            const float* frame = samples.data() + position * static_cast<std::size_t>(channels);
            stereoFrames[2 * done] = frame[0];
            stereoFrames[2 * done + 1] = channels > 1 ? frame[1] : frame[0];
            ++position;
            ++done;
        }
        return done;
    }

private:
    std::shared_ptr<const TSample> sample;
    std::size_t position = 0;
};
} // namespace

TResult<std::shared_ptr<TSample>> TSample::Load(const std::string& path, int flags)
{
    const std::string resolved = FileSystem::ResolveNoCase(path);
    std::vector<std::uint8_t> bytes;
    if (!FileSystem::ReadFile(resolved, bytes))
        return TResult<std::shared_ptr<TSample>>::Failure(path + ": the file cannot be read");
    return FromBytes(std::move(bytes), flags, path);
}

TResult<std::shared_ptr<TSample>> TSample::FromBytes(std::vector<std::uint8_t> bytes, int flags,
                                                     const std::string& sourceName)
{
    using TLoaded = TResult<std::shared_ptr<TSample>>;
    // Tested before the Stream flag is looked at, so a WAV is decoded whole even when streaming
    // was asked for.
    if (LooksLikeWav(bytes))
    {
        auto pcm = DecodeWav(bytes);
        if (!pcm)
            return TLoaded::Failure(sourceName + ": " + pcm.Error());
        return FromPcm(std::move(pcm.Value()), flags);
    }
    if (!LooksLikeOgg(bytes))
        return TLoaded::Failure(sourceName + ": neither a WAV nor an OGG file");
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    if ((flags & SampleFlags::Stream) == 0)
    {
        auto pcm = DecodeOgg(shared);
        if (!pcm)
            return TLoaded::Failure(sourceName + ": " + pcm.Error());
        return FromPcm(std::move(pcm.Value()), flags);
    }
    auto info = InspectOgg(shared);
    if (!info)
        return TLoaded::Failure(sourceName + ": " + info.Error());
    std::shared_ptr<TSample> sample(new TSample());
    sample->compressed = std::move(shared);
    sample->channels = info->channels;
    sample->rate = info->rate;
    sample->frameCount = info->frames;
    sample->looped = (flags & SampleFlags::Loop) != 0;
    return sample;
}

std::shared_ptr<TSample> TSample::FromPcm(TPcmData pcm, int flags)
{
    std::shared_ptr<TSample> sample(new TSample());
    // The lower bound keeps the divisions here and in TPcmReader::Read from meeting zero channels.
    sample->channels = std::clamp(pcm.channels, 1, 2);
    sample->rate = std::max(pcm.rate, 1);
    sample->frameCount = static_cast<std::int64_t>(pcm.samples.size()) / sample->channels;
    // Drops a trailing partial frame: 5 floats in stereo make 2 frames, so 4 floats stay.
    pcm.samples.resize(static_cast<std::size_t>(sample->frameCount * sample->channels));
    sample->pcm = std::move(pcm);
    sample->looped = (flags & SampleFlags::Loop) != 0;
    return sample;
}

std::unique_ptr<TSampleReader> TSample::OpenReader() const
{
    if (compressed)
        return OpenOggReader(compressed, looped);
    // shared_from_this needs a shared_ptr owner; the private constructor leaves creation to
    // FromBytes and FromPcm, which both provide one.
    return std::make_unique<TPcmReader>(shared_from_this());
}

std::shared_ptr<TSample> LoadSoundOrFail(const std::string& path, int flags)
{
    auto sample = TSample::Load(path, flags);
    if (!sample)
        RaiseFatal("Error loading sample " + path);
    if (Game)
        Game->LoadStats.CountDecode(FileSystem::ResolveNoCase(path), sample.Value()->Streamed()
                                                                         ? TLoadStats::TKind::StreamedSound
                                                                         : TLoadStats::TKind::Sound);
    return sample.Value();
}
