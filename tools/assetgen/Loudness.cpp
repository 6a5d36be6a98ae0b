#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr double kPi = 3.14159265358979;

struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the broadcast loudness weighting (a high shelf near 1.7 kHz, a high
// pass near 38 Hz), designed for any sample rate.
std::vector<double> weighted(const std::vector<float>& pcm, int rate) {
    double k = std::tan(kPi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    std::vector<double> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = highPass.run(shelf.run(pcm[i]));
    return out;
}

double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -120.0;
}

}  // namespace

double Loudness::loudestMomentary(const std::vector<float>& pcm, int rate) {
    std::vector<double> w = weighted(pcm, rate);
    size_t window = static_cast<size_t>(0.4 * rate), step = static_cast<size_t>(0.1 * rate);
    // Windows past the end count silence, as a meter reading the file does.
    double best = 0;
    for (size_t start = 0; start == 0 || start < w.size(); start += step) {
        double sum = 0;
        for (size_t i = start; i < std::min(w.size(), start + window); ++i) sum += w[i] * w[i];
        best = std::max(best, sum / window);
    }
    return lufs(best);
}

double Loudness::whole(const std::vector<float>& pcm, int rate) {
    std::vector<double> w = weighted(pcm, rate);
    double sum = 0;
    for (double v : w) sum += v * v;
    return lufs(w.empty() ? 0 : sum / w.size());
}

void Loudness::scaleTo(std::vector<float>& pcm, int rate, double target, double measured,
                       float ceiling) {
    float gain = static_cast<float>(std::pow(10.0, (target - measured) / 20));
    for (float& v : pcm) v *= gain;
    // The gain each sample needs, then the least of it over the next 2 ms (look-ahead),
    // then a 60 ms recovery: the peak is met already turned down, with no edge.
    size_t ahead = static_cast<size_t>(0.002 * rate);
    std::vector<float> need(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        need[i] = std::fabs(pcm[i]) > ceiling ? ceiling / std::fabs(pcm[i]) : 1.0f;
    std::deque<size_t> mins;  // indices of a rising run of `need` over the look-ahead window
    std::vector<float> least(pcm.size());
    for (size_t j = pcm.size() + ahead; j-- > 0;) {
        if (j < pcm.size()) {
            while (!mins.empty() && need[mins.back()] >= need[j]) mins.pop_back();
            mins.push_back(j);
        }
        while (!mins.empty() && mins.front() > j + ahead) mins.pop_front();
        if (j < pcm.size()) least[j] = need[mins.front()];
    }
    float g = 1.0f, recover = static_cast<float>(1.0 - std::exp(-1.0 / (0.06 * rate)));
    float fall = static_cast<float>(1.0 - std::exp(-1.0 / (0.0005 * rate)));
    for (size_t i = 0; i < pcm.size(); ++i) {
        g += (least[i] < g ? fall : recover) * (least[i] - g);
        pcm[i] = std::clamp(pcm[i] * g, -ceiling, ceiling);
    }
}
