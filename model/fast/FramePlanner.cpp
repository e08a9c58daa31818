#include "FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FieldMath.h"
#include "FloatingPointModes.h"
#include "PhaseGrid.h"

namespace volnaris::fast {

static_assert(kPlanSources == 2 * MaxSources,
              "a frame plan holds every source of the table and its mirror image");
static_assert(kPlanRows == MaxFieldHeight, "a frame plan holds every row of the field");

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

/** ⌊a / b⌋ for b ≠ 0. */
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

/** The columns of each row that lie in the medium, exactly as InMediumAt decides. */
void planMedium(const TWaves& waves, int width, int height, FramePlan& plan) {
    plan.walled = true;
    const TSegment& line = waves.Line;
    const std::int64_t ax = std::int64_t{line.X2} - line.X1;
    const std::int64_t ay = std::int64_t{line.Y2} - line.Y1;
    for (int y = 0; y < height; ++y) {
        // side·WallSide(x, y) = k − s·x ≥ 0, or > 0 (≥ 1) where the line itself rests.
        const std::int64_t k =
            waves.Side * (ax * (y - line.Y1) + ay * line.X1) - (waves.LineAtRest ? 1 : 0);
        const std::int64_t s = waves.Side * ay;
        std::int64_t first = 0, last = width - 1;
        if (s == 0) {
            if (k < 0) {
                first = width;
            }
        } else if (s > 0) {
            last = std::min(last, floorDiv(k, s));
        } else {
            first = std::max(first, -floorDiv(k, -s));
        }
        plan.mediumFirst[y] = static_cast<int>(std::clamp<std::int64_t>(first, 0, width));
        plan.mediumLast[y] = static_cast<int>(std::clamp<std::int64_t>(last, -1, width - 1));
    }
}

/** Squared distances beyond 2^53 mean "everywhere"; no field pixel is that far. */
double planSquared(std::int64_t squared) {
    return static_cast<double>(std::min(squared, std::int64_t{1} << 53));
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
    plan.width = state.FieldWidth;
    // 2π_ext split so that r·hi is a double product with an exact error term, and hi + lo
    // holds all 64 bits of the extended constant (scaled by a power of two, exactly).
    const double piHi = static_cast<double>(Pi);
    const double piLo = static_cast<double>(Pi - static_cast<long double>(piHi));
    plan.damped = damping != 0;
    plan.damping = damping;
    long double coefficient = 1;
    for (int i = 0; i < kDecayStepTerms; ++i) {
        plan.decayStep[i] = static_cast<double>(coefficient);
        coefficient = coefficient * -static_cast<long double>(damping) / (i + 1);
    }

    const TWaves waves = WavesOf(state);
    if (waves.Walled) {
        planMedium(waves, state.FieldWidth, state.FieldHeight, plan);
    }
    double amplitudeSum = 0;
    for (int w = 0; w < waves.Count; ++w) {
        const TWave& wave = waves.Items[static_cast<std::size_t>(w)];
        const TSource& s = wave.Source;
        const auto range = distanceRange(s, state.FieldWidth, state.FieldHeight);
        if (!range) {
            return std::nullopt;
        }
        TSoundingRange sounding;
        if (waves.Timed && IsTimed(s)) {
            sounding = SoundingRange(s, waves.Elapsed);
            // Silent over the whole field: it adds nothing, as in the exact sum.
            const double nearSquared = range->min * range->min;
            const double farSquared = range->max * range->max;
            if (static_cast<double>(sounding.Outer) < std::floor(nearSquared) ||
                static_cast<double>(sounding.Inner) >= std::ceil(farSquared)) {
                continue;
            }
        }
        const auto grid = PlanPhaseGrid(state.Phase, s.Len, phaseShift(s), range->min, range->max);
        if (!grid) {
            return std::nullopt;
        }
        SourceTerm& term = plan.sources[plan.sourceCount++];
        if (waves.Timed && IsTimed(s)) {
            term.gated = true;
            term.innerSquared = planSquared(sounding.Inner);
            term.outerSquared = planSquared(sounding.Outer);
        }
        term.x = s.X;
        term.y = s.Y;
        term.amplitude = static_cast<double>(s.Amp) * UnitAmplitude;
        term.countHi = piHi * grid->distScale;
        term.countLo = piLo * grid->distScale;
        // The kernels take D from the double square root and countHi alone, and its fraction
        // from the rounded product r·countHi: that root can be an ulp off the reference's
        // (rounded twice, through extended), countLo adds up to r·|countLo| and the product
        // rounds by half an ulp. Counts within twice that (plus the rounding of 2πr itself) of
        // a half are redone exactly.
        const double rMax = std::max(range->max, 1.0);
        const double rootUlp = std::ldexp(1.0, std::ilogb(rMax) - 52);
        const double productUlp = std::ldexp(1.0, std::ilogb(rMax * term.countHi) - 52);
        const double countSlack =
            2 * (rootUlp * term.countHi + rMax * std::fabs(term.countLo) + productUlp / 2) +
            0x1p-20;
        term.countGuard = 0.5 - countSlack;
        // E·step is rounded from a double product: exact while the quotient stays far below
        // 2^52 (its fraction is a multiple of 1/len, at least 1/(2·len) from a half).
        const long double perCount = static_cast<long double>(grid->shift) / s.Len;
        const long double quotientMax =
            (rMax * static_cast<long double>(term.countHi) + 2) * perCount +
            grid->rho / static_cast<long double>(s.Len);
        if (countSlack > 0x1p-4 || !(quotientMax < 0x1p41L)) {
            return std::nullopt;
        }
        term.stepScale = static_cast<double>(perCount) * grid->step;
        term.stepOffset =
            static_cast<double>(grid->rho / static_cast<long double>(s.Len)) * grid->step;
        term.stepMagic = 0x1.8p52 * grid->step;
        // Θ + π/2 reduced modulo π from its extended sine and cosine; an odd multiple of π
        // taken off turns into the sign.
        long double phase = std::atan2(std::sin(grid->theta), std::cos(grid->theta)) + Pi / 2;
        term.sineScale = wave.Inverted ? -term.amplitude : term.amplitude;
        if (phase > Pi / 2) {
            phase -= Pi;
            term.sineScale = -term.sineScale;
        }
        term.phase = static_cast<double>(phase);
        term.turnsPerCount = static_cast<double>(perCount * grid->step / Pi);
        term.turnsOffset =
            static_cast<double>((static_cast<long double>(term.stepOffset) + term.phase) / Pi);
        amplitudeSum += std::fabs(term.amplitude);
    }

    // Per source the kernels' wave is within about 2^-36.1 of its amplitude (the sine's
    // polynomial), damped by the same factor as the wave (the exponential adds at most 2^-43.5
    // relative: its argument rounded once as a double, 700·2^-53, or, with the table of
    // sixteenths, its shorter polynomial, 2^-46.6; carried along a row, about 2^-44; beyond
    // e^-700 it may stop falling, which the floor covers, as it covers subnormal roundings);
    // the sums round a few times more. The margin allows 2^3 times that at the least, and still
    // sends only about seven pixels in a million to the exact evaluation.
    plan.marginPerAmplitude = 0x1p-33;
    plan.marginFloor = 0x1p-980;
    plan.sumMargin = std::max(amplitudeSum, 1.0) * plan.marginPerAmplitude;
    plan.grayScale = 127.5 / state.MaxAmplitude;
    plan.grayRoundingMargin = (amplitudeSum * plan.grayScale + 127.5) * 0x1p-44;
    // Above it the margin itself, carried into gray levels, is the wider part of the window
    // that deciding in gray levels leaves around mid-gray: at most twice the finer test's.
    plan.midGrayMargin = plan.grayRoundingMargin / plan.grayScale;
    return plan;
}

}  // namespace volnaris::fast
