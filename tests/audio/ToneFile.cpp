/*
 * Builds test sound files in memory: Sine renders a rounded 16-bit sine, Wav puts it behind a
 * 44-byte mono PCM header, and Ogg encodes it with libvorbis at variable bitrate and wraps the
 * packets in Ogg pages with libogg. Both return the file's bytes as a string.
 */
#include "ToneFile.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int16_t> Sine(double hertz, int frames, int amplitude, int rate)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hertz * i / rate)));
    }
    return samples;
}

// Writes value little-endian, lowest byte first: 16 over four bytes gives 10 00 00 00 in hex.
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// An ogg_page only points into the stream's buffers, which the next pageout or flush reuses, so
// its header and body are copied out at once.
void Append(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string ToneFile::Wav(double hertz, int frames, int amplitude, int rate)
{
    const std::vector<int16_t> samples = Sine(hertz, frames, amplitude, rate);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows it: "WAVE", 24 bytes of fmt chunk and 8 of data chunk
    // header make 36, plus the samples.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    // Byte rate and block align follow from one 16-bit channel, two bytes a frame.
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (int16_t sample : samples) {
        Put(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

std::string ToneFile::Ogg(double hertz, int frames, int amplitude)
{
    const std::vector<int16_t> samples = Sine(hertz, frames, amplitude, kDeviceRate);
    vorbis_info info;
    vorbis_info_init(&info);
    // 0.9 lies near the top of libvorbis's quality scale of -0.1 to 1; without an encoder no file
    // can be made, so the process aborts.
    if (vorbis_encode_init_vbr(&info, 1, kDeviceRate, 0.9f) != 0) {
        std::abort();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing here puts the three headers on pages of their own, ahead of any audio, as Vorbis in
    // Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    const auto drain = [&] {
        // Each analysed block may yield several packets and each packet may complete several
        // pages, so all three loops run until empty.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                }
            }
        }
    };
    constexpr int kStep = 1024;
    for (int start = 0; start < frames; start += kStep) {
        const int count = std::min(kStep, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            // Samples are scaled by 1/32768 into the -1..1 float range the encoder takes.
            buffer[0][i] = samples[static_cast<size_t>(start + i)] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Writing zero frames tells the encoder the stream has ended, so its last blocks come out in
    // the drain that follows.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    // The last, partly filled page is written only by a flush.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
