/*
 * Computes how strongly each field point oscillates once all waves have arrived, and draws that as
 * a gray picture. TSteadyWaves turns a state into a flat list of waves, each tagged with the group
 * of its wavelength; GroupSums adds the phasors of each group along a row, and both the amplitude
 * and the reach are taken from those sums. RenderAmplitudeMap shares one such object, read only,
 * among the row workers. TAmplitudeMap keeps the picture together with the inputs it was drawn
 * from, and draws again only when they differ.
 */
#include "AmplitudeMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Waves.h"
#include "fast/ParallelRows.h"

namespace volnaris {
namespace {

constexpr int RowsPerBlock = 8;

/**
 * cos and sin of 2π·turns, written so that the compiler can run a row of them through vector
 * registers: the angle brought into one turn, its half evaluated by Taylor polynomials (error
 * below 1e-13 on [−π/2, π/2]), and doubled.
 */
inline void TurnCosSin(double turns, double& cosine, double& sine) {
    // Adding and taking away 1.5·2⁵² rounds to the nearest integer in the default rounding mode.
    constexpr double RoundingShift = 6755399441055744.0;
    // For 2.75 turns whole is 3 and the remainder −0.25. The two operations must stay in this
    // order: a compiler allowed to reassociate them would cancel the shift and leave turns
    // unrounded.
    const double whole = (turns + RoundingShift) - RoundingShift;
    const double h = (turns - whole) * std::numbers::pi;  // half the angle, within ±π/2
    const double h2 = h * h;
    // Horner's scheme from the highest term down: h^17/17! and h^18/18!.
    double s = 1.0 / 355687428096000;
    for (const double k : {-1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880,
                           -1.0 / 5040, 1.0 / 120, -1.0 / 6, 1.0}) {
        s = s * h2 + k;
    }
    s *= h;
    double c = -1.0 / 6402373705728000;
    for (const double k : {1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600,
                           -1.0 / 3628800, 1.0 / 40320, -1.0 / 720, 1.0 / 24, -1.0 / 2, 1.0}) {
        c = c * h2 + k;
    }
    // The double-angle formulas lead from the half angle back to the full one. For 2.75 turns h is
    // −π/4, s about −0.7071 and c about 0.7071, which gives cosine 0 and sine −1.
    cosine = c * c - s * s;
    sine = 2 * s * c;
}

}  // namespace

double SourceAmplitudeAt(const TSource& source, double r, double damping) {
    const double undamped = static_cast<double>(source.Amp) * UnitAmplitude;
    return damping == 0 ? undamped : undamped * std::exp(-r * damping);
}

TSteadyWaves::TSteadyWaves(const TSimulationState& state) : damping_(state.Damping) {
    // Every wave as if it had always run: a switched-on source's steady state, a pulse's too.
    const TWaves all = WavesOf(state);
    walled_ = all.Walled;
    line_ = all.Line;
    side_ = all.Side;
    lineAtRest_ = all.LineAtRest;
    std::vector<int> lengths;
    for (int k = 0; k < all.Count; ++k) {
        const TWave& wave = all.Items[static_cast<std::size_t>(k)];
        const TSource& s = wave.Source;
        // Groups are numbered in the order their wavelengths first appear: lengths 12, 16, 12 give
        // groups 0, 1, 0. The match is exact, as the lengths are compared as integers.
        auto found = std::find(lengths.begin(), lengths.end(), int{s.Len});
        if (found == lengths.end()) {
            found = lengths.insert(lengths.end(), s.Len);
        }
        images_ = images_ || wave.Image;
        // An inverted image is half a turn behind its source.
        waves_.push_back({static_cast<double>(s.X), static_cast<double>(s.Y), 1.0 / s.Len,
                          wave.Inverted ? s.Phi / 360.0 + 0.5 : s.Phi / 360.0,
                          static_cast<double>(s.Amp) * UnitAmplitude,
                          static_cast<int>(found - lengths.begin())});
    }
    groups_ = static_cast<int>(lengths.size());
}

bool TSteadyWaves::InMediumAt(std::int32_t x, std::int32_t y) const {
    return !walled_ || InMedium(line_, side_, lineAtRest_, x, y);
}

double TSteadyWaves::AmplitudeAt(std::int32_t x, std::int32_t y) const {
    double amplitude = 0;
    // A single point takes the same path as a row, so the two agree on how it is computed.
    AmplitudeRow(y, x, 1, &amplitude);
    return amplitude;
}

void TSteadyWaves::GroupSums(std::int32_t y, std::int32_t x0, std::size_t count,
                             std::vector<double>& re, std::vector<double>& im) const {
    const std::size_t n = count;
    // Assigning also clears whatever the vectors held, which the additions below rely on. With 100
    // points, point 5 of group 2 lies at 205.
    re.assign(n * static_cast<std::size_t>(groups_), 0.0);
    im.assign(re.size(), 0.0);
    // The distances and amplitudes of one wave.
    std::vector<double> r(n);
    std::vector<double> a(n);
    for (const Wave& w : waves_) {
        const double dy = static_cast<double>(y) - w.Y;
        const double dy2 = dy * dy;
        const double left = static_cast<double>(x0) - w.X;
        // Integer offsets: every square and sum is exact in a double.
        for (std::size_t i = 0; i < n; ++i) {
            const double dx = left + static_cast<double>(i);
            r[i] = std::sqrt(dx * dx + dy2);
        }
        if (damping_ == 0) {
            // Without damping the amplitude is the same at every distance, so the exponential is
            // skipped.
            std::fill(a.begin(), a.end(), w.Amplitude);
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                a[i] = w.Amplitude * std::exp(-r[i] * damping_);
            }
        }
        double* groupRe = re.data() + static_cast<std::size_t>(w.Group) * n;
        double* groupIm = im.data() + static_cast<std::size_t>(w.Group) * n;
        for (std::size_t i = 0; i < n; ++i) {
            double cosine = 0;
            double sine = 0;
            // Distance over wavelength is the phase in turns. At distance 18, length 12 and a
            // shift of a quarter turn it is 1.5 − 0.25 = 1.25 turns, so the wave adds only to the
            // imaginary sum.
            TurnCosSin(r[i] * w.InverseLength - w.ShiftTurns, cosine, sine);
            groupRe[i] += a[i] * cosine;
            groupIm[i] += a[i] * sine;
        }
    }
}

void TSteadyWaves::AmplitudeRow(std::int32_t y, std::int32_t x0, int count, double* out) const {
    const auto n = static_cast<std::size_t>(count);
    std::vector<double> re;
    std::vector<double> im;
    GroupSums(y, x0, n, re, im);
    const auto groups = static_cast<std::size_t>(groups_);
    for (std::size_t i = 0; i < n; ++i) {
        double power = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            // Waves within a group can cancel, but groups cannot: group amplitudes 3 and 4 give
            // sqrt(9 + 16) = 5.
            power += re[g * n + i] * re[g * n + i] + im[g * n + i] * im[g * n + i];
        }
        out[i] = InMediumAt(x0 + static_cast<std::int32_t>(i), y) ? std::sqrt(power) : 0.0;
    }
}

double TSteadyWaves::ReachAt(std::int32_t x, std::int32_t y) const {
    if (!InMediumAt(x, y)) {
        return 0;
    }
    std::vector<double> re;
    std::vector<double> im;
    GroupSums(y, x, 1, re, im);
    double reach = 0;
    // With a single point there is one entry per group, so the index is the group itself. Group
    // amplitudes 3 and 4 reach 7 here, against a steady amplitude of 5.
    for (std::size_t g = 0; g < re.size(); ++g) {
        // Summed as the amplitude sums it, so that one group reaches exactly its amplitude.
        double power = 0;
        power += re[g] * re[g] + im[g] * im[g];
        reach += std::sqrt(power);
    }
    return reach;
}

double TSteadyWaves::DampedAmplitude(const Wave& w, double r) const {
    return damping_ == 0 ? w.Amplitude : w.Amplitude * std::exp(-r * damping_);
}

double TSteadyWaves::OwnPowerAt(std::int32_t x, std::int32_t y) const {
    if (!InMediumAt(x, y)) {
        return 0;
    }
    // Phases play no part here. Two waves of amplitude 3 give 18 wherever they meet, while their
    // combined power in one group runs from 0 to 36.
    double power = 0;
    for (const Wave& w : waves_) {
        // The distance as the group sums take it.
        const double dx = static_cast<double>(x) - w.X;
        const double dy = static_cast<double>(y) - w.Y;
        const double a = DampedAmplitude(w, std::sqrt(dx * dx + dy * dy));
        power += a * a;
    }
    return power;
}

double TSteadyWaves::GreatestPower() const {
    std::vector<double> totals(static_cast<std::size_t>(groups_), 0.0);
    for (const Wave& w : waves_) {
        // Added before squaring, as if all waves of a group met in phase: amplitudes 3 and 4 in
        // one group and 5 in another give 49 + 25 = 74.
        totals[static_cast<std::size_t>(w.Group)] += w.Amplitude;
    }
    double power = 0;
    for (const double total : totals) {
        power += total * total;
    }
    return power;
}

std::uint8_t AmplitudeGray(double amplitude, std::int32_t maxAmplitude) {
    const double gray = std::nearbyint(amplitude / maxAmplitude * 255);
    // Clamped while still a double, because converting a value outside 0 to 255 to a byte is
    // undefined.
    return static_cast<std::uint8_t>(std::clamp(gray, 0.0, 255.0));
}

void RenderAmplitudeMap(const TSimulationState& state, GrayImage& image) {
    const TSteadyWaves waves(state);
    // The smaller of field and picture, so that no row is written past its end.
    const int width = std::min(state.FieldWidth, image.width());
    const int height = std::min(state.FieldHeight, image.height());
    fast::RowWorkers& workers = fast::SharedRowWorkers();
    workers.forEachRowBlock(height, RowsPerBlock, workers.threads(), [&](int first, int last) {
        // Each block has its own buffer and writes only its own rows, so the workers need no lock.
        std::vector<double> amplitudes(static_cast<std::size_t>(width));
        for (int y = first; y < last; ++y) {
            waves.AmplitudeRow(y, 0, width, amplitudes.data());
            std::uint8_t* row = image.row(y);
            for (int x = 0; x < width; ++x) {
                row[x] = AmplitudeGray(amplitudes[static_cast<std::size_t>(x)], state.MaxAmplitude);
            }
        }
    });
}

// Allocated once at the largest size. After the field shrinks, pixels outside it keep what was
// drawn before.
TAmplitudeMap::TAmplitudeMap() : image_(MaxFieldWidth, MaxFieldHeight) {}

bool TAmplitudeMap::Inputs::operator==(const Inputs& other) const {
    // Sources are compared by these five fields and in order, so the same sources listed in
    // another order count as a change.
    const auto sameSource = [](const TSource& a, const TSource& b) {
        return a.X == b.X && a.Y == b.Y && a.Len == b.Len && a.Amp == b.Amp && a.Phi == b.Phi;
    };
    return std::equal(Sources.begin(), Sources.end(), other.Sources.begin(), other.Sources.end(),
                      sameSource) &&
           Wall == other.Wall && Damping == other.Damping && FieldWidth == other.FieldWidth &&
           FieldHeight == other.FieldHeight && MaxAmplitude == other.MaxAmplitude;
}

TAmplitudeMap::Inputs TAmplitudeMap::InputsOf(const TSimulationState& state) {
    // The sources in use start at index 1: a SourceCount of 3 copies elements 1 to 3. The phase is
    // left out, so an advancing animation does not cause a redraw.
    return {{state.Sources.begin() + 1, state.Sources.begin() + 1 + state.SourceCount},
            state.Wall,
            state.Damping,
            state.FieldWidth,
            state.FieldHeight,
            state.MaxAmplitude};
}

bool TAmplitudeMap::Update(const TSimulationState& state) {
    Inputs inputs = InputsOf(state);
    // drawnFor_ is empty until the first call, which therefore draws in any case.
    if (drawnFor_ && *drawnFor_ == inputs) {
        return false;
    }
    RenderAmplitudeMap(state, image_);
    drawnFor_ = std::move(inputs);
    return true;
}

}  // namespace volnaris
