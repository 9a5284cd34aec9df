/*
 * Collects mixer output in memory as time advances and turns it into a WAV file on request.
 * write() leaves the samples in place, so it can be called again after more calls to advance().
 */
#include "audio/WavRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "storage/AtomicFile.h"

namespace platform {
namespace {
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
} // namespace

void WavRecorder::advance(double seconds) {
    // At 44100 Hz a step of 1/64 s owes 689.0625 samples: 689 are rendered and 0.0625 is kept, so
    // the sixteenth step renders 690.
    owed_ += seconds * mixer_.outputRate();
    const int frames = static_cast<int>(owed_);
    if (frames <= 0) return;
    owed_ -= frames;
    const std::size_t at = samples_.size();
    samples_.resize(at + static_cast<std::size_t>(frames));
    mixer_.mix(samples_.data() + at, frames, 1);
}

bool WavRecorder::write(const std::filesystem::path& file, std::string& error) const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, static_cast<std::uint32_t>(mixer_.outputRate()), 4);
    put(out, static_cast<std::uint32_t>(mixer_.outputRate() * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (float s : samples_) {
        // Clamped first, because a value beyond full scale would not fit 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(out, static_cast<std::uint16_t>(v), 2);
    }
    return AtomicFile::write(file, out, &error);
}

} // namespace platform
