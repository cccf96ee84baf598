// What SDL's disk audio driver wrote: the left channel of the 16-bit stereo
// stream, frame by frame from the moment the device opened, with the measures
// the audio tests make on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Recording {
public:
    static constexpr int kSilence = 64;  // below this a sample counts as silent

    explicit Recording(const std::string& rawBytes);

    const std::vector<int16_t>& Samples() const { return samples_; }
    size_t Size() const { return samples_.size(); }
    // The first and one past the last sounding frame; both 0 when silent.
    size_t SoundStart() const;
    size_t SoundEnd() const;
    int Peak(size_t begin, size_t end) const;
    double Rms(size_t begin, size_t end) const;
    // Sign changes between begin and end (a sine of f Hz makes 2 f a second).
    int ZeroCrossings(size_t begin, size_t end) const;
    // The longest run of silent samples between begin and end.
    size_t LongestSilence(size_t begin, size_t end) const;
    // The amplitude of the sine of `hertz` in the stretch (Goertzel).
    double Amplitude(double hertz, size_t begin, size_t end) const;

private:
    std::vector<int16_t> samples_;
};
