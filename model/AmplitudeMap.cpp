#include "AmplitudeMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "FieldMath.h"
#include "fast/ParallelRows.h"

namespace volnaris {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr int RowsPerBlock = 8;

}  // namespace

double SourceAmplitudeAt(const TSource& source, double r, double damping) {
    const double undamped = static_cast<double>(source.Amp) * UnitAmplitude;
    return damping == 0 ? undamped : undamped * std::exp(-r * damping);
}

double SteadyPhaseAt(const TSource& source, double r) {
    return TwoPi * r / source.Len - source.Phi * std::numbers::pi / 180;
}

TSteadyWaves::TSteadyWaves(const TSimulationState& state) : damping_(state.Damping) {
    std::vector<int> lengths;
    for (int k = 1; k <= state.SourceCount; ++k) {
        const TSource& s = state.Sources[k];
        auto found = std::find(lengths.begin(), lengths.end(), int{s.Len});
        if (found == lengths.end()) {
            found = lengths.insert(lengths.end(), s.Len);
        }
        waves_.push_back({s.X, s.Y, TwoPi / s.Len, s.Phi * std::numbers::pi / 180,
                          static_cast<double>(s.Amp) * UnitAmplitude,
                          static_cast<int>(found - lengths.begin())});
    }
    groups_ = static_cast<int>(lengths.size());
}

double TSteadyWaves::AmplitudeAt(std::int32_t x, std::int32_t y) const {
    std::array<double, MaxSources> re{};
    std::array<double, MaxSources> im{};
    for (const Wave& w : waves_) {
        const double r = std::sqrt(static_cast<double>(squaredDistance(x, y, w.X, w.Y)));
        const double a = damping_ == 0 ? w.Amplitude : w.Amplitude * std::exp(-r * damping_);
        const double phase = w.WaveNumber * r - w.Shift;
        re[w.Group] += a * std::cos(phase);
        im[w.Group] += a * std::sin(phase);
    }
    double power = 0;
    for (int g = 0; g < groups_; ++g) {
        power += re[g] * re[g] + im[g] * im[g];
    }
    return std::sqrt(power);
}

std::uint8_t AmplitudeGray(double amplitude, std::int32_t maxAmplitude) {
    const double gray = std::nearbyint(amplitude / maxAmplitude * 255);
    return static_cast<std::uint8_t>(std::clamp(gray, 0.0, 255.0));
}

void RenderAmplitudeMap(const TSimulationState& state, GrayImage& image) {
    const TSteadyWaves waves(state);
    const int width = std::min(state.FieldWidth, image.width());
    const int height = std::min(state.FieldHeight, image.height());
    fast::ForEachRowBlock(
        height, RowsPerBlock, fast::DefaultThreadCount(), [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                std::uint8_t* row = image.row(y);
                for (int x = 0; x < width; ++x) {
                    row[x] = AmplitudeGray(waves.AmplitudeAt(x, y), state.MaxAmplitude);
                }
            }
        });
}

TAmplitudeMap::TAmplitudeMap() : image_(MaxFieldWidth, MaxFieldHeight) {}

bool TAmplitudeMap::Inputs::operator==(const Inputs& other) const {
    const auto sameSource = [](const TSource& a, const TSource& b) {
        return a.X == b.X && a.Y == b.Y && a.Len == b.Len && a.Amp == b.Amp && a.Phi == b.Phi;
    };
    return std::equal(Sources.begin(), Sources.end(), other.Sources.begin(), other.Sources.end(),
                      sameSource) &&
           Damping == other.Damping && FieldWidth == other.FieldWidth &&
           FieldHeight == other.FieldHeight && MaxAmplitude == other.MaxAmplitude;
}

TAmplitudeMap::Inputs TAmplitudeMap::InputsOf(const TSimulationState& state) {
    return {{state.Sources.begin() + 1, state.Sources.begin() + 1 + state.SourceCount},
            state.Damping,
            state.FieldWidth,
            state.FieldHeight,
            state.MaxAmplitude};
}

bool TAmplitudeMap::Update(const TSimulationState& state) {
    Inputs inputs = InputsOf(state);
    if (drawnFor_ && *drawnFor_ == inputs) {
        return false;
    }
    RenderAmplitudeMap(state, image_);
    drawnFor_ = std::move(inputs);
    return true;
}

}  // namespace volnaris
