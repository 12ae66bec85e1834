#pragma once

#include "engine/math/Scalar.h"
#include "engine/platform/Files.h"

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

/// A 2 s sine of 440 Hz at half scale written in one of the compressed formats that songs come in, such as
/// `SF_FORMAT_OGG | SF_FORMAT_VORBIS`; empty when the format cannot be written.
inline std::string compressedSine(const std::string& folder, const char* name, int format) {
    constexpr int kRate = 44100;
    const std::string path = engine::Files::join(folder, name);
    SF_INFO info{.samplerate = kRate, .channels = 1, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return {};
    std::vector<float> samples(size_t(kRate) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(double(engine::math::kTau) * 440 * double(i) / kRate));
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
    return path;
}
