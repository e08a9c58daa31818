#pragma once

// The row kernel, written once over a vector type V (SimdSse2.h, SimdAvx2.h, SimdAvx512.h).
// Included only by the per-instruction-set translation units, inside whose anonymous namespace
// it is compiled. It must not call library inline functions: those would be compiled with that
// unit's instruction-set flags and could be picked by the linker for every other caller.

#include <cstdint>

#include "FramePlan.h"
#include "RowKernels.h"

namespace volnaris::fast {
namespace {

/** 1.5·2^52: adding it rounds to an integer (ties to even) that the low bits then hold. */
constexpr double kMagic = 0x1.8p52;

// π as a 33-bit head (k·head is exact for k < 2^20) and its tail; 1/π.
constexpr double kPiHead = 0x1.921fb544p1;
constexpr double kPiTail = 0x1.0b4611a626331p-33;
constexpr double kInvPi = 0x1.45f306dc9c883p-2;

// ln 2 as a 32-bit head and its tail; log2 e.
constexpr double kLn2Head = 0x1.62e42feep-1;
constexpr double kLn2Tail = 0x1.a39ef35793c76p-33;
constexpr double kLog2E = 0x1.71547652b82fep0;

/** Below this e^x is under 1e-304: its product with any amplitude is far below the margin. */
constexpr double kExpFloor = -700;

/** A distance whose extended square root sits this close to a double midpoint is redone. */
constexpr double kMidpointGuard = 1 - 0x1p-9;
/** A grid count whose fraction is this close to one half is left to the exact evaluation. */
constexpr double kHalfGuard = 0.5 - 0x1p-20;

/** The sum's margin carried into gray levels, with room for the roundings of that product. */
constexpr double kGrayMarginSlack = 1.01;
/** Offsets from 127.5 below this (in gray levels) are decided against the mid-gray edge. */
constexpr double kNearMidGray = 0.25;
/** 2^-58, half the extended spacing just below 127.5: where the reference turns to 127. */
constexpr double kMidGrayEdge = 0x1p-58;
/** Covers the roundings of forming the distance to that edge, far below the edge itself. */
constexpr double kMidGrayEdgeMargin = 0x1p-100;

/** 1/n! for n = 0..21, fixed at compile time. */
struct InverseFactorials {
    double of[22];
};
constexpr InverseFactorials makeInverseFactorials() {
    InverseFactorials t{};
    double factorial = 1;
    for (int n = 0; n < 22; ++n) {
        factorial *= n > 0 ? n : 1;
        t.of[n] = 1 / factorial;
    }
    return t;
}
constexpr InverseFactorials kInverseFactorial = makeInverseFactorials();

template <class V>
struct RowKernel {
    using D = typename V::D;
    using M = typename V::M;
    static constexpr int W = V::width;

    static D roundToInteger(D x) {
        const D magic = V::set(kMagic);
        return V::sub(V::add(x, magic), magic);
    }
    static D abs(D x) {
        return V::bitAnd(x, V::set(__builtin_bit_cast(double, 0x7fffffffffffffffULL)));
    }

    /**
     * amplitude·sin(e·step + φ), φ = phaseHi + phaseLo, given turnsShifted = k + kMagic where k
     * is the rounding of an estimate of (e·step + φ) / π that is off by less than 2^-20
     * (0 ≤ e·step < 2^18, |φ| ≤ 2π). With e·step + φ = kπ + r, |r| ≤ π/2 + 2^-18, where the
     * Taylor series of sin r to r^21 has a remainder below 2e-18; the result is good to about
     * 2^-50 of the amplitude, mostly from rounding r.
     */
    static D scaledSine(D e, double step, D turnsShifted, double phaseHi, double phaseLo,
                        double amplitude) {
        const D k = V::sub(turnsShifted, V::set(kMagic));
        // e·step − k·head is exact: both lie on a common fine grid and are close. Everything
        // that depends on k alone is formed beside the main chain.
        const D negKHead = V::mul(k, V::set(-kPiHead));
        const D offset = V::add(V::mulAdd(k, V::set(-kPiTail), V::set(phaseHi)), V::set(phaseLo));
        const D r = V::add(V::mulAdd(e, V::set(step), negKHead), offset);
        // sin(kπ + r) = (−1)^k sin r; bit 0 of k is the lowest bit of turnsShifted.
        const D signedAmplitude =
            V::bitXor(V::set(amplitude), V::template shiftLeft<63>(turnsShifted));
        const D z = V::mul(r, r);
        const D ar = V::mul(r, signedAmplitude);
        const D arz = V::mul(ar, z);
        // q = 1/3! − z/5! + z²/7! − ..., so that sin r = r − r·z·q; Estrin's scheme keeps the
        // dependency chain short.
        const InverseFactorials& f = kInverseFactorial;
        const D z2 = V::mul(z, z);
        const D z4 = V::mul(z2, z2);
        const D a0 = V::mulAdd(z, V::set(-f.of[5]), V::set(f.of[3]));
        const D a1 = V::mulAdd(z, V::set(-f.of[9]), V::set(f.of[7]));
        const D a2 = V::mulAdd(z, V::set(-f.of[13]), V::set(f.of[11]));
        const D a3 = V::mulAdd(z, V::set(-f.of[17]), V::set(f.of[15]));
        const D a4 = V::mulAdd(z, V::set(-f.of[21]), V::set(f.of[19]));
        const D b0 = V::mulAdd(z2, a1, a0);
        const D b1 = V::mulAdd(z2, a3, a2);
        const D q = V::mulAdd(V::mul(z4, z4), a4, V::mulAdd(z4, b1, b0));
        return V::negMulAdd(arz, q, ar);
    }

    /** e^x for x ≤ 0, to about 2^-51 relative (values below e^-700 are not needed). */
    static D expNegative(D x) {
        x = V::max(x, V::set(kExpFloor));
        const D shifted = V::add(V::mul(x, V::set(kLog2E)), V::set(kMagic));
        const D k = V::sub(shifted, V::set(kMagic));
        const D r = V::negMulAdd(k, V::set(kLn2Tail), V::negMulAdd(k, V::set(kLn2Head), x));
        // Taylor series to r^13 (the remainder is below 1e-17 for |r| ≤ ln2 / 2), by Estrin.
        const InverseFactorials& f = kInverseFactorial;
        const D r2 = V::mul(r, r);
        const D r4 = V::mul(r2, r2);
        auto pair = [&](int n) { return V::mulAdd(r, V::set(f.of[n + 1]), V::set(f.of[n])); };
        const D quad0 = V::mulAdd(r2, pair(2), pair(0));
        const D quad1 = V::mulAdd(r2, pair(6), pair(4));
        const D quad2 = V::mulAdd(r2, pair(10), pair(8));
        const D octet0 = V::mulAdd(r4, quad1, quad0);
        const D octet1 = V::mulAdd(r4, pair(12), quad2);
        const D p = V::mulAdd(V::mul(r4, r4), octet1, octet0);
        // 2^k built in the exponent field: k + 1023 is at least 13 here.
        const D kBits = V::subBits(shifted, V::set(kMagic));
        const D scale = V::template shiftLeft<52>(
            V::addBits(kBits, V::set(__builtin_bit_cast(double, 1023ULL))));
        return V::mul(p, scale);
    }

    /** r = (double) sqrtl(d2): the double root, redone in extended where that rounding differs. */
    static D distance(D d2) {
        const D r = V::sqrt(d2);
        // sqrt(d2) − r ≈ residual / 2r; a midpoint lies half an ulp of r away.
        const D residual = V::squareResidual(d2, r);
        const D ulpScaled = V::bitAnd(r, V::set(__builtin_inf()));
        const D limit = V::mul(ulpScaled, V::mul(r, V::set(0x1p-52 * kMidpointGuard)));
        const int nearMidpoint = V::bits(V::greater(abs(residual), limit));
        if (__builtin_expect(nearMidpoint == 0, 1)) {
            return r;
        }
        alignas(64) double d2Lanes[W];
        alignas(64) double rLanes[W];
        V::store(d2Lanes, d2);
        V::store(rLanes, r);
        for (int i = 0; i < W; ++i) {
            if ((nearMidpoint >> i) & 1) {
                rLanes[i] =
                    static_cast<double>(__builtin_sqrtl(static_cast<long double>(d2Lanes[i])));
            }
        }
        return V::load(rLanes);
    }

    /** What the first stage leaves for the second: the exact grid count and the sine's turn. */
    struct Pending {
        D e;             ///< E, the argument's count on its grid
        D turnsShifted;  ///< the nearly right half-turn count, plus kMagic
        D exponent;      ///< −r·δ when damped
    };

    /**
     * First stage of one source at the lanes' pixels: the distance and the exact grid counts,
     * the long-latency part (square root, division). Marks lanes whose rounding is unsure.
     */
    template <bool damped>
    static Pending firstStage(const FramePlan& plan, const SourceTerm& t, D px, double py,
                              M& unsure) {
        const double dy = py - t.y;
        const D dx = V::sub(px, V::set(t.x));
        const D r = distance(V::mulAdd(dx, dx, V::set(dy * dy)));

        // D = Round(r·(hi + lo)). Rounding the head alone is enough: where the tail moves the
        // sum across a half, the fraction lies beyond the guard and the lane is unsure anyway.
        const D countHi = V::set(t.countHi);
        const D h = V::mul(r, countHi);
        const D l = V::mulAdd(r, V::set(t.countLo), V::productError(r, countHi, h));
        const D count = roundToInteger(h);
        const D fraction = V::add(V::sub(h, count), l);
        unsure = V::either(unsure, V::greater(abs(fraction), V::set(kHalfGuard)));

        Pending out;
        // The sine's half-turn count only needs to be nearly right: take it from h directly.
        out.turnsShifted =
            V::add(V::mulAdd(h, V::set(t.turnsPerCount), V::set(t.turnsOffset)), V::set(kMagic));
        // The count on the argument's grid; z / len is exact whenever it is a tie.
        const D z = V::mulAdd(count, V::set(t.shift), V::set(t.rho));
        out.e = roundToInteger(V::div(z, V::set(t.len)));
        if constexpr (damped) {
            out.exponent = V::mul(r, V::set(-plan.damping));
        }
        return out;
    }

    /**
     * Second stage: the source's displacement from its grid counts. Damped, it also adds the
     * source's damped amplitude to `bound`.
     */
    template <bool damped>
    static D secondStage(const SourceTerm& t, const Pending& p, D& bound) {
        const D v = scaledSine(p.e, t.step, p.turnsShifted, t.phaseHi, t.phaseLo, t.amplitude);
        if constexpr (damped) {
            const D decay = expNegative(p.exponent);
            bound = V::mulAdd(decay, V::set(t.amplitude), bound);
            return V::mul(v, decay);
        } else {
            (void)bound;
            return v;
        }
    }

    /**
     * Writes the outputs of `valid` lanes starting at column x0. A lane is unsettled when the
     * reference's sum, anywhere within `margin` of ours, could round to another grid value or
     * gray level.
     */
    static int settle(const FramePlan& plan, D sum, D margin, M unsure, int x0, int valid,
                      const RowTarget& target, int count) {
        const D magic = V::set(kMagic);
        M unsettled = V::either(unsure, V::notEqual(V::add(V::sub(sum, margin), magic),
                                                    V::add(V::add(sum, margin), magic)));
        // Away from mid-gray the gray level formed in doubles decides, widened by its rounding.
        const D gray = V::mulAdd(sum, V::set(plan.grayScale), V::set(127.5));
        const D grayMargin = V::mulAdd(margin, V::set(plan.grayScale * kGrayMarginSlack),
                                       V::set(plan.grayRoundingMargin));
        const M awayUnsettled = V::notEqual(V::add(V::sub(gray, grayMargin), magic),
                                            V::add(V::add(gray, grayMargin), magic));
        // Near mid-gray the reference adds an offset t = sum / MaxAmplitude × 127.5 to 127.5 in
        // extended precision and rounds: 128 while t ≥ −2^-58 (127.5 keeps its even last bit),
        // else 127. Deciding on t itself keeps sums of deeply damped waves, far below what 127.5
        // + t in doubles can resolve, on the fast path.
        const D offset = V::mul(sum, V::set(plan.grayScale));
        const M nearMidGray = V::greater(V::set(kNearMidGray), abs(offset));
        const D fromEdge = V::add(offset, V::set(kMidGrayEdge));
        const D offsetMargin =
            V::mulAdd(abs(offset), V::set(0x1p-50),
                      V::mulAdd(margin, V::set(plan.grayScale * kGrayMarginSlack),
                                V::set(kMidGrayEdgeMargin)));
        const M nearSettled = V::greater(abs(fromEdge), offsetMargin);
        unsettled = V::either(unsettled, V::either(V::andNot(nearMidGray, nearSettled),
                                                   V::andNot(awayUnsettled, nearMidGray)));
        const M below = V::both(nearMidGray, V::greater(V::set(0.0), fromEdge));
        V::storeLowBytes(target.image + x0,
                         V::select(below, V::set(127 + kMagic), V::add(gray, magic)), valid);
        V::storeLowShorts(target.grid + x0, V::add(sum, magic), valid);
        int unsettledLanes = V::bits(unsettled) & ((1 << valid) - 1);
        while (unsettledLanes != 0) {
            target.unsettled[count++] = x0 + __builtin_ctz(static_cast<unsigned>(unsettledLanes));
            unsettledLanes &= unsettledLanes - 1;
        }
        return count;
    }

    // Software-pipelined: the first stage of block i is issued next to the second stage of
    // block i − 1, so that the out-of-order core always has independent work beside the long
    // dependency chains of the square root and the division.
    template <bool damped>
    static int renderRow(const FramePlan& plan, int y, const RowTarget& target) {
        int count = 0;
        const double py = y;
        const int n = plan.sourceCount;
        Pending stages[2][kPlanSources];
        M unsure[2] = {V::none(), V::none()};
        for (int x0 = 0, i = 0; x0 < plan.width + W; x0 += W, i ^= 1) {
            Pending* next = stages[i];
            const Pending* pending = stages[i ^ 1];
            unsure[i] = V::none();
            if (x0 < plan.width) {
                const D px = V::add(V::set(x0), V::iota());
                for (int k = 0; k < n; ++k) {
                    next[k] = firstStage<damped>(plan, plan.sources[k], px, py, unsure[i]);
                }
            }
            if (x0 > 0) {
                D sum = V::set(0.0);
                D bound = V::set(0.0);
                for (int k = 0; k < n; ++k) {
                    sum = V::add(sum, secondStage<damped>(plan.sources[k], pending[k], bound));
                }
                const D margin = damped ? V::mulAdd(bound, V::set(plan.marginPerAmplitude),
                                                    V::set(plan.marginFloor))
                                        : V::set(plan.sumMargin);
                const int done = x0 - W;
                const int valid = plan.width - done < W ? plan.width - done : W;
                count = settle(plan, sum, margin, unsure[i ^ 1], done, valid, target, count);
            }
        }
        return count;
    }

    static int renderRowAny(const FramePlan& plan, int y, const RowTarget& target) {
        return plan.damped ? renderRow<true>(plan, y, target) : renderRow<false>(plan, y, target);
    }

    static int settleSums(const FramePlan& plan, const double* sums, const double* margins, int n,
                          const RowTarget& target) {
        int count = 0;
        for (int x0 = 0; x0 < n; x0 += W) {
            const int valid = n - x0 < W ? n - x0 : W;
            alignas(64) double sumLanes[W] = {};
            alignas(64) double marginLanes[W] = {};
            for (int i = 0; i < valid; ++i) {
                sumLanes[i] = sums[x0 + i];
                marginLanes[i] = margins[x0 + i];
            }
            count = settle(plan, V::load(sumLanes), V::load(marginLanes), V::none(), x0, valid,
                           target, count);
        }
        return count;
    }

    // Array forms of the two elementary functions, for tests and benchmarks.
    template <class F>
    static void forEachBlock(const double* in, double* out, int n, F f) {
        for (int x0 = 0; x0 < n; x0 += W) {
            const int valid = n - x0 < W ? n - x0 : W;
            alignas(64) double lanes[W] = {};
            for (int i = 0; i < valid; ++i) {
                lanes[i] = in[x0 + i];
            }
            V::store(lanes, f(V::load(lanes)));
            for (int i = 0; i < valid; ++i) {
                out[x0 + i] = lanes[i];
            }
        }
    }
    static void sineMany(const double* y, double phaseHi, double phaseLo, double* result, int n) {
        forEachBlock(y, result, n, [&](D v) {
            const D turnsShifted =
                V::add(V::mulAdd(v, V::set(kInvPi), V::set(phaseHi * kInvPi)), V::set(kMagic));
            return scaledSine(v, 1.0, turnsShifted, phaseHi, phaseLo, 1.0);
        });
    }
    static void expMany(const double* x, double* result, int n) {
        forEachBlock(x, result, n, [](D v) { return expNegative(v); });
    }

    static constexpr KernelSet kernels(const char* name) {
        return {name, &renderRowAny, &settleSums, &sineMany, &expMany};
    }
};

}  // namespace
}  // namespace volnaris::fast
