#include "SoundSynth.h"

#include <cmath>
#include <map>

#include "Mp3Encoder.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRate = Mp3Encoder::kRate;

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Grows the buffer to hold `samples` (counted in whole samples, so start and length that
// were each rounded down still fit).
void ensure(std::vector<float>& buf, size_t samples) {
    if (buf.size() < samples) buf.resize(samples, 0.0f);
}

}  // namespace

// wave 0 sine, 1 triangle, 2 soft square; frequency glides from f0 to f1.
void SoundSynth::tone(std::vector<float>& buf, double start, double dur, double f0, double f1,
                      double gain, int wave) {
    double phase = 0;
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    ensure(buf, s0 + n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, u = t / dur;
        phase += 2 * kPi * (f0 + (f1 - f0) * u) / kRate;
        double v = std::sin(phase);
        if (wave == 1) v = 2 / kPi * std::asin(v);
        if (wave == 2) v = std::tanh(3 * v) * 0.7;
        double env = std::min(1.0, t / 0.005) * std::pow(1 - u, 1.5);
        buf[s0 + i] += static_cast<float>(v * env * gain);
    }
}

void SoundSynth::bell(std::vector<float>& buf, double start, double freq, double gain,
                      double decay) {
    double dur = decay * 5;
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    ensure(buf, s0 + n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double v = std::sin(2 * kPi * freq * t) +
                   0.4 * std::sin(2 * kPi * freq * 2.76 * t) * std::exp(-t / (decay * 0.4));
        buf[s0 + i] +=
            static_cast<float>(v * gain * std::exp(-t / decay) * std::min(1.0, t / 0.002));
    }
}

void SoundSynth::noise(std::vector<float>& buf, double start, double dur, double gain,
                       double smooth, unsigned seed) {
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    ensure(buf, s0 + n);
    double low = 0, prev = 0;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        double white = ((seed >> 8) & 0xffff) / 32768.0 - 1.0;
        low += (white - low) * smooth;
        double hp = low - prev;  // a gentle band: low-pass, then a touch of high-pass
        prev = low * 0.6 + prev * 0.4;
        double u = static_cast<double>(i) / n;
        double env = std::min(1.0, u * 20) * std::min(1.0, (1 - u) * 8);
        buf[s0 + i] += static_cast<float>((low * 0.7 + hp) * gain * env);
    }
}

void SoundSynth::normalise(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float v : buf) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : buf) v *= peak / m;
}

// A 16-beat friendly tune in C major at 120 bpm that loops seamlessly.
void SoundSynth::music(std::vector<float>& buf) {
    const double beat = 0.5;
    const int melody[32] = {3, 7, 10, 7,  8,  7,  5,  3, 5, 8, 12, 8, 10, 8, 7, 5,
                            3, 7, 10, 15, 14, 12, 10, 8, 7, 8, 10, 7, 5,  7, 3, -99};
    const int bass[8] = {-21, -16, -19, -14, -21, -16, -14, -21};
    ensure(buf, static_cast<size_t>(16 * beat * kRate));
    for (int i = 0; i < 32; ++i) {
        if (melody[i] > -90)
            tone(buf, i * beat / 2, beat * 0.48, note(melody[i]), note(melody[i]), 0.22, 1);
    }
    for (int b = 0; b < 16; ++b) {
        int root = bass[b / 2];
        tone(buf, b * beat, beat * 0.9, note(root), note(root), 0.25, 0);
        if (b % 2 == 1) bell(buf, b * beat + beat / 2, note(root + 31), 0.05, 0.08);
    }
    for (int b = 0; b < 16; b += 4) noise(buf, b * beat, 0.05, 0.08, 0.9, 7 + b);
    buf.resize(static_cast<size_t>(16 * beat * kRate));
}

namespace {

using Recipe = void (*)(std::vector<float>&);

// One small recipe per sound kind; the names are the manifest's "kind=" values.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"click", [](std::vector<float>& b) { SoundSynth::tone(b, 0, 0.07, 1100, 520, 0.8, 0); }},
        {"doudou",
         [](std::vector<float>& b) {
             SoundSynth::tone(b, 0, 0.08, 500, 900, 0.7, 0);
             SoundSynth::tone(b, 0.07, 0.1, 700, 1300, 0.6, 0);
         }},
        {"dress",
         [](std::vector<float>& b) {
             const int arp[5] = {15, 19, 22, 27, 31};
             for (int i = 0; i < 5; ++i) SoundSynth::bell(b, i * 0.06, note(arp[i]), 0.3, 0.12);
             SoundSynth::noise(b, 0, 0.4, 0.05, 0.9, 3);
         }},
        {"lingling",
         [](std::vector<float>& b) {
             SoundSynth::bell(b, 0, note(27), 0.5, 0.15);
             SoundSynth::bell(b, 0.12, note(34), 0.45, 0.2);
         }},
        {"shutter",
         [](std::vector<float>& b) {
             SoundSynth::noise(b, 0, 0.04, 0.9, 0.8, 11);
             SoundSynth::noise(b, 0.09, 0.06, 0.7, 0.5, 12);
             SoundSynth::tone(b, 0.09, 0.05, 300, 200, 0.3, 2);
         }},
        {"whoosh",
         [](std::vector<float>& b) {
             SoundSynth::tone(b, 0, 0.22, 300, 900, 0.4, 0);
             SoundSynth::noise(b, 0, 0.22, 0.25, 0.15, 5);
         }},
        {"rub",
         [](std::vector<float>& b) {
             for (int i = 0; i < 3; ++i) SoundSynth::noise(b, i * 0.1, 0.1, 0.6, 0.06, 20 + i);
         }},
        {"spray", [](std::vector<float>& b) { SoundSynth::noise(b, 0, 0.8, 0.5, 0.5, 31); }},
        {"sparkleloop",
         [](std::vector<float>& b) {
             const int notes[8] = {27, 34, 31, 39, 29, 36, 32, 38};
             for (int i = 0; i < 8; ++i) SoundSynth::bell(b, i * 0.125, note(notes[i]), 0.25, 0.05);
             b.resize(static_cast<size_t>(kRate));  // exactly one second, so it loops in time
         }},
        {"snip",
         [](std::vector<float>& b) {
             SoundSynth::noise(b, 0, 0.03, 0.8, 0.9, 41);
             SoundSynth::noise(b, 0.08, 0.03, 0.8, 0.9, 42);
         }},
        {"applause",
         [](std::vector<float>& b) {
             for (int i = 0; i < 90; ++i)
                 SoundSynth::noise(b, (i * 37 % 200) / 100.0, 0.03, 0.35, 0.7, 50 + i);
         }},
        {"cheer",
         [](std::vector<float>& b) {
             for (int i = 0; i < 70; ++i)
                 SoundSynth::noise(b, (i * 41 % 240) / 100.0, 0.03, 0.3, 0.7, 200 + i);
             for (int v = 0; v < 4; ++v) {
                 SoundSynth::tone(b, 0.05 * v, 1.2, note(3 + v * 4), note(8 + v * 4), 0.12, 1);
             }
         }},
        {"hearts",
         [](std::vector<float>& b) {
             const int arp[6] = {3, 7, 10, 15, 19, 22};
             for (int i = 0; i < 6; ++i) SoundSynth::bell(b, i * 0.09, note(arp[i] + 12), 0.3, 0.1);
             SoundSynth::tone(b, 0, 0.6, 400, 1200, 0.15, 0);
         }},
        {"music", [](std::vector<float>& b) { SoundSynth::music(b); }},
    };
    return table;
}

}  // namespace

bool SoundSynth::make(const std::string& kind, std::vector<float>& out) {
    out.clear();
    auto it = recipes().find(kind);
    if (it == recipes().end()) return false;
    it->second(out);
    normalise(out, kind == "music" ? 0.6f : 0.85f);
    return true;
}
