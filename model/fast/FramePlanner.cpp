#include "FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FieldMath.h"
#include "FloatingPointModes.h"
#include "PhaseGrid.h"

namespace volnaris::fast {

static_assert(kPlanSources == MaxSources, "a frame plan holds every source of the table");

namespace {

struct DistanceRange {
    double min = 0;
    double max = 0;
};

std::int64_t square(std::int64_t v) {
    return v * v;
}

// Nearest and farthest pixel of the field from a source, as bounds on the rounded distances.
std::optional<DistanceRange> distanceRange(const TSource& s, int width, int height) {
    const std::int64_t left = 0, right = width - 1, top = 0, bottom = height - 1;
    const std::int64_t sx = s.X, sy = s.Y;
    const std::int64_t farX = std::max(std::abs(sx - left), std::abs(sx - right));
    const std::int64_t farY = std::max(std::abs(sy - top), std::abs(sy - bottom));
    const std::int64_t nearX = sx < left ? left - sx : (sx > right ? sx - right : 0);
    const std::int64_t nearY = sy < top ? top - sy : (sy > bottom ? sy - bottom : 0);
    const std::int64_t farSquared = square(farX) + square(farY);
    // The reference sums the squares in 32 bits; beyond that its result is not defined.
    if (farSquared > INT32_MAX) {
        return std::nullopt;
    }
    return DistanceRange{std::sqrt(static_cast<double>(square(nearX) + square(nearY))),
                         std::sqrt(static_cast<double>(farSquared))};
}

}  // namespace

std::optional<FramePlan> PlanFrame(const TSimulationState& state) {
    const double damping = state.Damping;
    if (state.SourceCount < 1 || state.SourceCount > MaxSources || state.MaxAmplitude < 1 ||
        state.FieldWidth < 1 || state.FieldWidth > MaxFieldWidth || state.FieldHeight < 1 ||
        state.FieldHeight > MaxFieldHeight || !(damping >= 0 && damping <= 1) ||
        !FloatingPointModesAreDefault()) {
        return std::nullopt;
    }
    FramePlan plan;
    plan.sourceCount = state.SourceCount;
    plan.width = state.FieldWidth;
    // 2π_ext split so that r·hi is a double product with an exact error term, and hi + lo
    // holds all 64 bits of the extended constant (scaled by a power of two, exactly).
    const double piHi = static_cast<double>(Pi);
    const double piLo = static_cast<double>(Pi - static_cast<long double>(piHi));
    plan.damped = damping != 0;
    plan.damping = damping;

    double amplitudeSum = 0;
    for (int k = 0; k < state.SourceCount; ++k) {
        const TSource& s = state.Sources[k + 1];
        const auto range = distanceRange(s, state.FieldWidth, state.FieldHeight);
        if (!range) {
            return std::nullopt;
        }
        const auto grid = PlanPhaseGrid(state.Phase, s.Len, phaseShift(s), range->min, range->max);
        if (!grid) {
            return std::nullopt;
        }
        SourceTerm& term = plan.sources[k];
        term.x = s.X;
        term.y = s.Y;
        term.amplitude = static_cast<double>(s.Amp) * UnitAmplitude;
        term.countHi = piHi * grid->distScale;
        term.countLo = piLo * grid->distScale;
        term.shift = grid->shift;
        term.rho = grid->rho;
        term.len = s.Len;
        term.step = grid->step;
        // Θ mod 2π from its extended sine and cosine, moved by π/2 so that cos becomes sin.
        const long double phase = std::atan2(std::sin(grid->theta), std::cos(grid->theta)) + Pi / 2;
        term.phaseHi = static_cast<double>(phase);
        term.phaseLo = static_cast<double>(phase - static_cast<long double>(term.phaseHi));
        const long double perCount = static_cast<long double>(grid->shift) / s.Len * grid->step;
        term.turnsPerCount = static_cast<double>(perCount / Pi);
        term.turnsOffset = static_cast<double>(
            (static_cast<long double>(grid->rho) / s.Len * grid->step + term.phaseHi) / Pi);
        amplitudeSum += std::fabs(term.amplitude);
    }

    // Per source the kernels' wave is within about 2^-48 of its amplitude, damped by the same
    // factor as the wave (the exponential's argument, rounded once as a double, adds at most
    // 700·2^-53 ≈ 2^-43.5 relative; beyond e^-700 the exponential stops falling, which the floor
    // covers, as it covers subnormal roundings); the sums round a few times more. The margin
    // allows 2^7 times that at the least and, undamped, 2^12, and still sends only about one
    // pixel in a million to the exact evaluation.
    plan.marginPerAmplitude = 0x1p-36;
    plan.marginFloor = 0x1p-980;
    plan.sumMargin = std::max(amplitudeSum, 1.0) * plan.marginPerAmplitude;
    plan.grayScale = 127.5 / state.MaxAmplitude;
    plan.grayRoundingMargin = (amplitudeSum * plan.grayScale + 127.5) * 0x1p-44;
    return plan;
}

}  // namespace volnaris::fast
