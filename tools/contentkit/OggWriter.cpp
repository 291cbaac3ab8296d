/*
 * Pushes float samples through the Vorbis encoder and the Ogg page builder into one byte vector.
 * The three header packets go first, then the sound in chunks, and after each chunk all finished
 * blocks, packets and pages are drained. A write of zero samples ends the stream and brings out
 * what the encoder still holds.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Header and body lie in buffers owned by the stream and hold only until its next call, so they
// are copied at once.
void AppendPage(const ogg_page& page, std::vector<unsigned char>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// Samples beyond the last whole frame are dropped. 10000 frames are handed over as 4096, 4096,
// 1808 and then 0, the end mark; empty input goes straight to the end mark.
std::vector<unsigned char> TOggWriter::Encode(const std::vector<float>& samples, int channels, int sampleRate,
    float quality, const std::string& title)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused " + std::to_string(channels) + " channels at "
            + std::to_string(sampleRate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, StreamSerial);

    std::vector<unsigned char> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out even on a part-filled page, since Vorbis sound data must
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(page, out);
    }

    const size_t frames = samples.size() / channels;
    const size_t chunk = 4096;
    size_t done = 0;
    bool endOfStream = false;
    while (!endOfStream) {
        const size_t count = std::min(chunk, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Vorbis wants one array per channel: in stereo, frame 5 of channel 1 comes
                    // from sample 5 x 2 + 1 = 11.
                    buffer[c][i] = std::clamp(samples[(done + i) * channels + c], -1.0f, 1.0f);
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // The encoder buffers across chunks, so one chunk may give no block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Only full pages come out here, or the last one once the end packet is in; the
                // rest waits for more packets.
                while (!endOfStream && ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(page, out);
                    endOfStream = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0) {
            // Everything was handed over; the loop ends when the last page has been written.
            while (ogg_stream_flush(&stream, &page) != 0) {
                AppendPage(page, out);
            }
            endOfStream = true;
        }
    }
    // Released in reverse order of setup, because the block refers to the dsp state and that to
    // the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
