/*
 * Writes mono float samples, expected in -1..1, either as a 16-bit PCM WAV file or as an Ogg
 * Vorbis file. WriteWav builds the whole file in memory using little-endian helpers and writes it
 * at once. WriteOgg streams chunks through the Vorbis encoder into an Ogg stream. WritePages moves
 * finished Ogg pages to the file.
 */
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Writes the low byte first. For example, 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutU16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

bool WritePages(FILE* file, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // When flush is true, ogg_stream_flush also forces out a partly filled page. When it is false,
    // ogg_stream_pageout only returns full pages.
    while (flush ? ogg_stream_flush(&stream, &page) != 0 : ogg_stream_pageout(&stream, &page) != 0) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) != static_cast<size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool AudioFiles::WriteWav(const std::string& path, const std::vector<float>& samples, int rate)
{
    std::vector<uint8_t> bytes;
    // Each sample takes two bytes. For example, 1000 samples give 2000 data bytes and a RIFF size
    // of 36 + 2000.
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    PutU32(bytes, 36 + dataSize);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, static_cast<uint32_t>(rate));
    // The byte rate is the rate times 2, followed by a block alignment of 2 and 16 bits per
    // sample, all for one channel.
    PutU32(bytes, static_cast<uint32_t>(rate) * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutU32(bytes, dataSize);
    for (float sample : samples) {
        const float held = std::clamp(sample, -1.0f, 1.0f);
        // Clamping keeps the product within int16 range. The cast truncates toward zero, so 0.5
        // becomes 16383 and -1 becomes -32767.
        PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(held * 32767.0f)));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Fails if the write was short or if closing the file reports an error.
    return std::fclose(file) == 0 && written;
}

bool AudioFiles::WriteOgg(const std::string& path, const std::vector<float>& samples, int rate)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // Mono VBR encoding at quality 0.5. If setup fails, only the comment and info are cleared, and
    // the file is left empty.
    bool good = vorbis_encode_init_vbr(&info, 1, rate, 0.5f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Tarnel");
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (good) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 0x5441524E);  // fixed serial: the same bytes on every run
        ogg_packet header, commentPacket, codebook;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentPacket);
        ogg_stream_packetin(&stream, &codebook);
        // The three header packets are flushed onto their own pages before any audio, as an Ogg
        // Vorbis stream needs.
        good = WritePages(file, stream, true);
        size_t at = 0;
        const size_t chunk = 4096;
        bool ended = false;
        while (good && !ended) {
            // The subtraction never wraps, because `at` only grows by count and so never exceeds
            // samples.size().
            const size_t count = std::min(chunk, samples.size() - at);
            if (count == 0) {
                // Writing 0 samples tells the encoder the input has ended, so it emits the last
                // blocks and an end-of-stream packet.
                vorbis_analysis_wrote(&dsp, 0);
            } else {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                for (size_t i = 0; i < count; ++i) {
                    buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
                }
                vorbis_analysis_wrote(&dsp, static_cast<int>(count));
                at += count;
            }
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                    ogg_stream_packetin(&stream, &packet);
                    good = good && WritePages(file, stream, false);
                    ended = ended || packet.e_o_s != 0;
                }
            }
            // This stops the loop even if no end-of-stream packet appeared after the end was
            // signalled.
            if (count == 0 && !ended) {
                ended = true;
            }
        }
        // A final flush writes the last partial page.
        good = good && WritePages(file, stream, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && good;
}
