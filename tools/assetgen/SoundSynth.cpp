#include "SoundSynth.h"

#include <cmath>
#include <map>

#include "Loudness.h"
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

namespace {

// One eight-second phrase of the tune: 32 eighth notes of melody (semitones from A4, -99
// rests), a bass note every two beats, and the voice that plays the melody.
struct Phrase {
    const int* melody;
    const int* bass;
    int voice;  // 0 triangle, 1 bell, 2 soft square, 3 triangle doubled by bells
    int drumEvery;
};

const int kTheme[32] = {3, 7, 10, 7,  8,  7,  5,  3, 5, 8, 12, 8, 10, 8, 7, 5,
                        3, 7, 10, 15, 14, 12, 10, 8, 7, 8, 10, 7, 5,  7, 3, -99};
const int kAnswer[32] = {10, 8, 7, 5,  7,  8,  10, 12, 10, 7, 3, 5, 7, 5,   3,   -99,
                         5,  7, 8, 10, 12, 10, 8,  7,  5,  3, 5, 7, 3, -99, -99, -99};
const int kBridge[32] = {8, 12, 15, 12, 8, 12, 15, 17, 7,  10, 14, 10, 7, 10,  14,  15,
                         5, 8,  12, 8,  5, 8,  12, 14, 10, 7,  5,  2,  3, -99, -99, -99};
const int kThemeBass[8] = {-21, -16, -19, -14, -21, -16, -14, -21};
const int kAnswerBass[8] = {-14, -16, -21, -19, -16, -14, -21, -21};
const int kBridgeBass[8] = {-16, -16, -24, -24, -14, -14, -21, -21};

// Theme, its answer, a bridge, the theme on bells, and so on: 64 s before it comes round.
const Phrase kSong[8] = {{kTheme, kThemeBass, 0, 4},   {kAnswer, kAnswerBass, 0, 4},
                         {kBridge, kBridgeBass, 1, 2}, {kTheme, kThemeBass, 2, 4},
                         {kAnswer, kAnswerBass, 1, 4}, {kBridge, kBridgeBass, 0, 2},
                         {kTheme, kThemeBass, 3, 4},   {kAnswer, kAnswerBass, 0, 8}};

}  // namespace

// A friendly tune in C major at 120 bpm, eight phrases long, that loops without a click.
void SoundSynth::music(std::vector<float>& buf) {
    const double beat = 0.5, phraseLength = 16 * beat;
    const size_t total = static_cast<size_t>(8 * phraseLength * kRate);
    ensure(buf, total);
    for (int p = 0; p < 8; ++p) {
        const Phrase& ph = kSong[p];
        double t0 = p * phraseLength;
        for (int i = 0; i < 32; ++i) {
            if (ph.melody[i] < -90) continue;
            double t = t0 + i * beat / 2, f = note(ph.melody[i]);
            if (ph.voice == 1) {
                bell(buf, t, f, 0.2, 0.16);
            } else {
                tone(buf, t, beat * 0.48, f, f, ph.voice == 2 ? 0.14 : 0.22, ph.voice == 2 ? 2 : 1);
                if (ph.voice == 3 && i % 2 == 0) bell(buf, t, f * 2, 0.06, 0.1);
            }
        }
        for (int b = 0; b < 16; ++b) {
            int root = ph.bass[b / 2];
            tone(buf, t0 + b * beat, beat * 0.9, note(root), note(root), 0.25, 0);
            if (b % 2 == 1) bell(buf, t0 + b * beat + beat / 2, note(root + 31), 0.05, 0.08);
        }
        for (int b = 0; b < 16; b += ph.drumEvery)
            noise(buf, t0 + b * beat, 0.05, 0.08, 0.9, 7 + b);
    }
    buf.resize(total);
    // Whatever still rings at the end fades in the last 30 ms; the tune starts from silence.
    size_t fade = static_cast<size_t>(0.03 * kRate);
    for (size_t i = 0; i < fade; ++i) buf[total - 1 - i] *= static_cast<float>(i) / fade;
}

namespace {

using Recipe = void (*)(std::vector<float>&);

// One small recipe per sound kind; the names are the manifest's "kind=" values.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"click", [](std::vector<float>& b) { SoundSynth::tone(b, 0, 0.1, 1100, 520, 0.8, 0); }},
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
    // Effects meet at one loudness, the music sits under them; samples stay 5 dB under full
    // scale so the encoded file keeps its true peak under -1 dBTP.
    constexpr double kEffects = -17.0, kMusic = -21.5;
    constexpr float kCeiling = 0.56f;
    bool music = kind == "music";
    double measured = music ? Loudness::whole(out, static_cast<int>(kRate))
                            : Loudness::loudestMomentary(out, static_cast<int>(kRate));
    Loudness::scaleTo(out, static_cast<int>(kRate), music ? kMusic : kEffects, measured, kCeiling);
    return true;
}
