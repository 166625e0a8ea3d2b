// The roll rattle and the lock click, built from hard-body impacts: a short noise burst, a few
// ringing modes and a low thump, each with an exponential decay and a soft attack so nothing aliases.
#include "AssetGen.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace AssetGen {

namespace {

constexpr int SAMPLE_RATE = 44100;

struct Mode {
    double frequency; // Hz
    double decay;     // seconds to fall to 1/e
    double amplitude;
};

struct Impact {
    double start; // seconds
    double amplitude;
    double noiseDecay;
    double noiseAmplitude;
    std::vector<Mode> modes;
};

void AddImpact(std::vector<float>& buffer, const Impact& impact, Random& random) {
    constexpr double ATTACK = 0.0004;
    const double longest =
        std::max(impact.noiseDecay, std::ranges::max(impact.modes, {}, &Mode::decay).decay);
    const auto first = static_cast<std::size_t>(impact.start * SAMPLE_RATE);
    const auto count = static_cast<std::size_t>(longest * 7.0 * SAMPLE_RATE);
    double lowPassed = 0.0;
    for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double attack = t < ATTACK ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / ATTACK) : 1.0;
        // Noise through a one-pole low pass keeps the burst's top end soft.
        lowPassed += 0.55 * (random.Uniform(-1.0, 1.0) - lowPassed);
        double value = impact.noiseAmplitude * lowPassed * std::exp(-t / impact.noiseDecay);
        for (const Mode& mode : impact.modes) {
            value += mode.amplitude * std::sin(2.0 * std::numbers::pi * mode.frequency * t) *
                     std::exp(-t / mode.decay);
        }
        buffer[first + i] += static_cast<float>(impact.amplitude * attack * value);
    }
}

// Scales to `peak` and fades the last few milliseconds so that playback ends on silence.
void Finish(std::vector<float>& buffer, float peak, double fadeSeconds) {
    float loudest = 0.0f;
    for (const float sample : buffer) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    const auto fade = static_cast<std::size_t>(fadeSeconds * SAMPLE_RATE);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const std::size_t left = buffer.size() - i;
        const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
        buffer[i] *= gain * tail;
    }
}

// Dice tumbling in a wooden tray for the whole two-second turn of the dice: dense knocks while they
// spin, thinning and softening as they slow, and a few last clicks as they settle on their faces.
std::vector<float> Roll() {
    constexpr double LENGTH = 2.0;   // the dice's turn
    constexpr double RATTLE = 1.55;  // knocks come until the dice slow down...
    constexpr double SETTLED = 1.86; // ...and the last clicks ring out before the turn ends
    std::vector<float> buffer(static_cast<std::size_t>(LENGTH * SAMPLE_RATE), 0.0f);
    Random random(0x5D1CE);
    const auto knock = [&](double t, double strength) {
        const Impact impact{t,
                            strength,
                            random.Uniform(0.0015, 0.004),
                            0.6,
                            {{random.Uniform(1900.0, 3400.0), random.Uniform(0.006, 0.012), 0.5},
                             {random.Uniform(4600.0, 6800.0), random.Uniform(0.003, 0.006), 0.25},
                             {random.Uniform(170.0, 260.0), 0.018, 0.35}}};
        AddImpact(buffer, impact, random);
    };
    double t = 0.01;
    for (; t < RATTLE; t += random.Uniform(0.018, 0.06) * (1.0 + 1.3 * t)) {
        knock(t, random.Uniform(0.45, 1.0) * std::exp(-1.2 * t));
    }
    for (double strength = 0.16; t < SETTLED; t += random.Uniform(0.07, 0.11), strength *= 0.7) {
        knock(t, strength);
    }
    Finish(buffer, 0.8f, 0.03);
    return buffer;
}

// A crisp, short click: one bright knock with a little body under it.
std::vector<float> Lock() {
    constexpr double LENGTH = 0.06;
    std::vector<float> buffer(static_cast<std::size_t>(LENGTH * SAMPLE_RATE), 0.0f);
    Random random(0x10C4);
    const Impact click{
        0.002, 1.0, 0.0012, 0.5, {{2300.0, 0.006, 1.0}, {4700.0, 0.003, 0.45}, {900.0, 0.01, 0.35}}};
    AddImpact(buffer, click, random);
    Finish(buffer, 0.7f, 0.01);
    return buffer;
}

} // namespace

bool MakeSounds(const std::filesystem::path& out) {
    const bool roll = WriteWav(out / "Audio/Roll.wav", Roll(), SAMPLE_RATE);
    const bool lock = WriteWav(out / "Audio/Lock.wav", Lock(), SAMPLE_RATE);
    return roll && lock;
}

} // namespace AssetGen
