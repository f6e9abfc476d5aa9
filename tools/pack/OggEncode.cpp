/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream in memory. Samples pass
 * through the analysis state in chunks, come out as blocks, then packets, then Ogg pages, and each
 * page is appended to the output. The three header packets must go in before any sound, and a
 * zero-length write must close the stream so that the last packets come out. Only the encoder
 * setup can report failure, and it does so before the output is touched.
 */
#include "tools/pack/OggEncode.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

namespace Trovask::Build {

bool EncodeOgg(const std::vector<float>& interleaved, int channels, int sampleRate, float quality,
               std::vector<uint8_t>& out, std::string& error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x566f726e); // "Vorn"

    // Appends without clearing, so bytes already in out stay in front. The page only points into
    // the stream's own buffers, so it is copied before the next libogg call.
    auto writePage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flush rather than pageout: it closes the page even when it is not full, so the sound starts
    // on a fresh page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }

    // Whole frames only: 9 stereo samples give 4 frames and the odd one is dropped.
    const size_t frames = interleaved.size() / size_t(channels);
    const size_t chunk = 4096;
    bool ended = false;
    for (size_t at = 0; !ended;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets 0 and ends the stream.
        const size_t n = std::min(chunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The encoder wants one array per channel: in stereo, the right sample of
                    // frame 3 comes from index 3 * 2 + 1 = 7.
                    buffer[c][i] = interleaved[(at + i) * size_t(channels) + size_t(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        // The loop stops on an end-of-stream page. If the closing pass gave none, this writes what
        // is left and stops, so there is never a second closing pass.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                writePage(page);
            }
            ended = true;
        }
    }
    // Teardown runs against the order of setup; info goes last because the analysis state refers
    // to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace Trovask::Build
