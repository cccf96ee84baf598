// The synthesised sounds and music, measured: effects start and end at
// silence and share one peak level, the looped fire and both pieces of music
// join their end to their start without a jump or a gap, and the pieces last
// 30 to 90 seconds.
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Audio {
    int rate = 0;
    std::vector<float> samples;  // mono, -1..1
};

// A 16-bit mono PCM WAV of the generator's layout.
Audio ReadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Audio audio;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) {
        return audio;
    }
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    audio.rate = u16(24) | (u16(26) << 16);
    if (u16(22) != 1 || u16(34) != 16) {
        return Audio();
    }
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        audio.samples.push_back(static_cast<int16_t>(u16(at)) / 32768.0f);
    }
    return audio;
}

Audio ReadOgg(const std::string& path)
{
    Audio audio;
    OggVorbis_File vorbis;
    if (ov_fopen(path.c_str(), &vorbis) != 0) {
        return audio;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    audio.rate = static_cast<int>(info->rate);
    const int channels = info->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long count = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (count <= 0) {
            break;
        }
        for (long i = 0; i < count; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += pcm[c][i];
            }
            audio.samples.push_back(sum / static_cast<float>(channels));
        }
    }
    ov_clear(&vorbis);
    return audio;
}

float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

float Rms(const std::vector<float>& samples, size_t from, size_t count)
{
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// The jump from the last sample to the first, against the typical jump
// between neighbouring samples inside.
void ExpectSeamless(const Audio& audio)
{
    const std::vector<float>& s = audio.samples;
    ASSERT_GT(s.size(), 1000u);
    double total = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        total += std::fabs(s[i] - s[i - 1]);
    }
    const double typical = total / static_cast<double>(s.size() - 1);
    EXPECT_LE(std::fabs(s.front() - s.back()), 4.0 * typical + 0.002) << "a click at the loop seam";
    // No gap: the last and first 50 ms are as loud as the piece on average,
    // within a factor of five.
    const size_t window = static_cast<size_t>(audio.rate / 20);
    const float whole = Rms(s, 0, s.size());
    EXPECT_GT(Rms(s, 0, window), whole / 5.0f) << "silence at the start";
    EXPECT_GT(Rms(s, s.size() - window, window), whole / 5.0f) << "silence at the end";
}

}  // namespace

TEST(AudioContentTest, EffectsStartAndEndAtSilenceAndShareOnePeakLevel)
{
    for (const char* name : {"carrot", "impale1", "impale2", "impale3", "saw", "jump", "switch", "menu"}) {
        SCOPED_TRACE(name);
        const Audio audio = ReadWav(std::string(TARNEL_BIN_DIR "/sounds/") + name + ".wav");
        ASSERT_GT(audio.samples.size(), 1000u);
        EXPECT_EQ(audio.rate, 22050);
        EXPECT_LT(std::fabs(audio.samples.front()), 0.002f);
        EXPECT_LT(std::fabs(audio.samples.back()), 0.002f);
        EXPECT_NEAR(Peak(audio.samples), 0.7f, 0.01f);
    }
}

TEST(AudioContentTest, TheFireLoopJoinsItsEndToItsStart)
{
    const Audio audio = ReadWav(TARNEL_BIN_DIR "/sounds/burning.wav");
    EXPECT_NEAR(Peak(audio.samples), 0.7f, 0.01f);
    ExpectSeamless(audio);
}

TEST(AudioContentTest, BothPiecesLastHalfAMinuteToAMinuteAndAHalfAndLoopWithoutASeam)
{
    for (const char* name : {"title", "ingame"}) {
        SCOPED_TRACE(name);
        const Audio audio = ReadOgg(std::string(TARNEL_BIN_DIR "/sounds/") + name + ".ogg");
        ASSERT_GT(audio.rate, 0);
        const double seconds = static_cast<double>(audio.samples.size()) / audio.rate;
        std::printf("%s: %.2f s, peak %.3f, rms %.3f\n", name, seconds, Peak(audio.samples),
                    Rms(audio.samples, 0, audio.samples.size()));
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        EXPECT_GT(Peak(audio.samples), 0.6f);
        EXPECT_LE(Peak(audio.samples), 1.0f);
        ExpectSeamless(audio);
    }
}
