/*
 * Turns the raw bytes of the disk driver's recording into left-channel samples and measures
 * stretches of them; every range method stops at the end of the recording, so a range past the end
 * or an empty one just yields 0.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Recording::Recording(const std::string& rawBytes)
{
    // Each frame is four bytes of 16-bit stereo; only the first two, the left sample, are kept,
    // and a trailing part-frame is dropped.
    const size_t frames = rawBytes.size() / 4;
    samples_.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const auto low = static_cast<uint8_t>(rawBytes[4 * i]);
        const auto high = static_cast<uint8_t>(rawBytes[4 * i + 1]);
        // Going through uint16_t before int16_t restores the sign, so the bytes 0x00 and 0x80 give
        // -32768.
        samples_[i] = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
}

size_t Recording::SoundStart() const
{
    for (size_t i = 0; i < samples_.size(); ++i) {
        // std::abs works on the promoted int, so -32768 gives 32768 without overflow.
        if (std::abs(samples_[i]) >= kSilence) {
            return i;
        }
    }
    return 0;
}

size_t Recording::SoundEnd() const
{
    for (size_t i = samples_.size(); i > 0; --i) {
        if (std::abs(samples_[i - 1]) >= kSilence) {
            return i;
        }
    }
    return 0;
}

int Recording::Peak(size_t begin, size_t end) const
{
    int peak = 0;
    for (size_t i = begin; i < end && i < samples_.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples_[i])));
    }
    return peak;
}

double Recording::Rms(size_t begin, size_t end) const
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = begin; i < end && i < samples_.size(); ++i, ++count) {
        sum += static_cast<double>(samples_[i]) * samples_[i];
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

int Recording::ZeroCrossings(size_t begin, size_t end) const
{
    int crossings = 0;
    int previous = 0;
    for (size_t i = begin; i < end && i < samples_.size(); ++i) {
        // Zero samples are skipped, so a sine passing through an exact 0 counts one crossing, not
        // two; the first sign seen only sets previous.
        const int sign = samples_[i] > 0 ? 1 : (samples_[i] < 0 ? -1 : 0);
        if (sign != 0) {
            if (previous != 0 && sign != previous) {
                ++crossings;
            }
            previous = sign;
        }
    }
    return crossings;
}

size_t Recording::LongestSilence(size_t begin, size_t end) const
{
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = begin; i < end && i < samples_.size(); ++i) {
        run = std::abs(samples_[i]) < kSilence ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

double Recording::Amplitude(double hertz, size_t begin, size_t end) const
{
    end = std::min(end, samples_.size());
    if (end <= begin) {
        return 0.0;
    }
    // A single-bin correlation over the stretch: for a sine of amplitude A spanning whole cycles,
    // re and im together reach A times half the length, so the factor 2 over the length returns A.
    const double w = 2.0 * M_PI * hertz / 44100.0;
    double re = 0.0;
    double im = 0.0;
    for (size_t i = begin; i < end; ++i) {
        re += samples_[i] * std::cos(w * static_cast<double>(i));
        im += samples_[i] * std::sin(w * static_cast<double>(i));
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(end - begin);
}
