#pragma once

// The row kernel, written once over a vector type V (SimdSse2.h, SimdAvx2.h, SimdAvx512.h).
// Included only by the per-instruction-set translation units, inside whose anonymous namespace
// it is compiled. It must not call library inline functions: those would be compiled with that
// unit's instruction-set flags and could be picked by the linker for every other caller.

#include <cfloat>
#include <cstdint>
#include <type_traits>

// Where long double is not the x87 format (WebAssembly), the root is rounded as x87 rounds it.
#if LDBL_MANT_DIG != 64
#include "ExtendedArithmetic.h"
#endif

#include "FramePlan.h"
#include "RowKernels.h"

// The kernel's pieces are small functions over wide vector values; called out of line they would
// pass every vector through memory.
#define VOLNARIS_KERNEL_INLINE __attribute__((always_inline)) inline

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
constexpr double kMidpointGuard = 1 - 0x1p-10;
/** A grid count whose exact fraction is this close to one half is left to the exact pass. */
constexpr double kHalfGuard = 0.5 - 0x1p-20;

/** The sum's margin carried into gray levels, with room for the roundings of that product. */
constexpr double kGrayMarginSlack = 1.01;
/** Offsets from 127.5 below this (in gray levels) are decided against the mid-gray edge. */
constexpr double kNearMidGray = 0.25;
/** 2^-58, half the extended spacing just below 127.5: where the reference turns to 127. */
constexpr double kMidGrayEdge = 0x1p-58;
/** Covers the roundings of forming the distance to that edge, far below the edge itself. */
constexpr double kMidGrayEdgeMargin = 0x1p-100;

/**
 * sin r ≈ r·Σ c_i r^(2i) for |r| ≤ π/2 + 2^-16: a minimax fit of degree 11, good to 2^-36.1
 * with these coefficients rounded to doubles, 2^3 inside the tie filter's margin. Degree 13
 * was good to 2^-41.5, far beyond what the margin needs, for one more multiply-add.
 */
constexpr int kSineTerms = 6;
constexpr double kSine[kSineTerms] = {
    0x1.ffffffff0dc0fp-1,   -0x1.5555552a4d251p-3, 0x1.1111085401962p-7,
    -0x1.a016f654bb91ep-13, 0x1.715a101cdab9ep-19, -0x1.98ca26ea198ecp-26,
};

/** e^r for |r| ≤ ln2 / 2 (1 + 2^-20): a Chebyshev fit, good to 2^-51.4 relative. */
constexpr int kExpTerms = 11;
constexpr double kExp[kExpTerms] = {
    0x1.0000000000000p+0,  0x1.000000000001ep+0,  0x1.0000000000005p-1,  0x1.555555554b756p-3,
    0x1.55555555520afp-5,  0x1.1111112dd6872p-7,  0x1.6c16c17f43acbp-10, 0x1.a01978c698b9fp-13,
    0x1.a019a66a5f0b6p-16, 0x1.72faf04859965p-19, 0x1.28a2c0bee04a5p-22,
};

/**
 * The same for |r| ≤ ln2 / 32 (1 + 2^-20), beside a table of 2^(j/16): good to 2^-46.6
 * relative, the table's and the products' roundings to about 2^-51.5.
 */
constexpr int kShortExpTerms = 6;
constexpr double kShortExp[kShortExpTerms] = {
    0x1.0000000000000p+0, 0x1.0000000000000p+0, 0x1.fffffffe5bc58p-2,
    0x1.55555554dd44bp-3, 0x1.55570aa826c45p-5, 0x1.11120af7211b8p-7,
};
/** 2^(j/16) for j = 0..15, rounded to doubles. */
constexpr double kExp2Sixteenths[16] = {
    0x1.0000000000000p+0, 0x1.0b5586cf9890fp+0, 0x1.172b83c7d517bp+0, 0x1.2387a6e756238p+0,
    0x1.306fe0a31b715p+0, 0x1.3dea64c123422p+0, 0x1.4bfdad5362a27p+0, 0x1.5ab07dd485429p+0,
    0x1.6a09e667f3bcdp+0, 0x1.7a11473eb0187p+0, 0x1.8ace5422aa0dbp+0, 0x1.9c49182a3f090p+0,
    0x1.ae89f995ad3adp+0, 0x1.c199bdd85529cp+0, 0x1.d5818dcfba487p+0, 0x1.ea4afa2a490dap+0,
};

/**
 * Along a row a damped kernel carries each lane's decay on from the part of the block before,
 * one part's width further out: e^(−δr') = e^(−δr)·e^(−δ(r' − r)), 0 ≤ r' − r ≤ the part's
 * width, the step's series cut after 7 or kDecayStepTerms terms. While δ times that width stays
 * within the cut's reach (x^7/7! and x^9/9! are 2^-53 at these), what it drops is below 2^-53;
 * with its roundings and the product's each link adds about 2^-52, and a chain starts afresh
 * after kChainLinks links, so a carried decay is within about 2^-44 of e^(−δr), inside what the
 * margin allows the exponential. Stronger damping takes every decay afresh.
 */
constexpr int kShortChainTerms = 7;
constexpr double kShortChainReach = 0.0175;
constexpr double kChainReach = 0.07;
static_assert(kDecayStepTerms == 9, "kChainReach is the reach of nine terms");
constexpr int kChainLinks = 256;

/** A source's sine polynomial with its signed amplitude folded in. */
struct ScaledSine {
    double c[kSineTerms];
};
constexpr ScaledSine scaledSinePolynomial(double scale) {
    ScaledSine p{};
    for (int i = 0; i < kSineTerms; ++i) {
        p.c[i] = scale * kSine[i];
    }
    return p;
}

template <class V>
struct RowKernel {
    using D = typename V::D;
    using M = typename V::M;
    static constexpr int W = V::width;

    VOLNARIS_KERNEL_INLINE static D roundToInteger(D x) {
        const D magic = V::set(kMagic);
        return V::sub(V::add(x, magic), magic);
    }
    VOLNARIS_KERNEL_INLINE static D abs(D x) {
        return V::bitAnd(x, V::set(__builtin_bit_cast(double, 0x7fffffffffffffffULL)));
    }

    /**
     * scale·sin(eStep + φ), given turnsShifted = k + kMagic where k is the rounding of an
     * estimate of (eStep + φ) / π that is off by less than 2^-20 (0 ≤ eStep < 2^18 a multiple
     * of 2^-31, |φ| ≤ π/2). With eStep + φ = kπ + r, |r| ≤ π/2 + 2^-18; the result is good to
     * about 2^-36.1 of the scale, from the polynomial.
     */
    VOLNARIS_KERNEL_INLINE static D scaledSine(D eStep, D turnsShifted, double phase,
                                               const ScaledSine& p) {
        const D k = V::sub(turnsShifted, V::set(kMagic));
        // eStep − k·head is exact: both lie on the grid of 2^-31 and the difference is small.
        const D near = V::add(V::mulAdd(k, V::set(-kPiHead), eStep), V::set(phase));
        // sin(kπ + r) = (−1)^k sin r; bit 0 of k is the lowest bit of turnsShifted.
        const D r = V::bitXor(V::mulAdd(k, V::set(-kPiTail), near),
                              V::template shiftLeft<63>(turnsShifted));
        const D z = V::mul(r, r);
        D sum = V::set(p.c[kSineTerms - 1]);
        for (int i = kSineTerms - 2; i >= 0; --i) {
            sum = V::mulAdd(sum, z, V::set(p.c[i]));
        }
        return V::mul(r, sum);
    }

    /**
     * e^(−δ·r) for r ≥ 0, given minusDelta = −δ ≤ 0: to about 2^-46 relative with the table
     * of sixteenths (its argument taken exactly, without rounding −δ·r first), to about 2^-51
     * without. Values below e^-700 are not needed and may come out as anything from 0 up.
     */
    VOLNARIS_KERNEL_INLINE static D decay(D r, double minusDelta) {
        if constexpr (V::hasLookup16) {
            // −δr = (16m + j)·ln2/16 + s: a table lookup and a shorter polynomial, the power of
            // two put in by one instruction, which also takes the deepest decays to 0.
            const D shifted = V::mulAdd(r, V::set(minusDelta * (16 * kLog2E)), V::set(kMagic));
            const D k = V::sub(shifted, V::set(kMagic));
            // k·head is exact while |k| < 2^21, far beyond any damped distance.
            const D s =
                V::negMulAdd(k, V::set(kLn2Tail / 16),
                             V::mulAdd(r, V::set(minusDelta), V::mul(k, V::set(-kLn2Head / 16))));
            D p = V::set(kShortExp[kShortExpTerms - 1]);
            for (int i = kShortExpTerms - 2; i >= 0; --i) {
                p = V::mulAdd(p, s, V::set(kShortExp[i]));
            }
            // j is the low bits of shifted, m = floor(k / 16).
            return V::scaleByPowerOfTwo(V::mul(p, V::lookup16(shifted, kExp2Sixteenths)),
                                        V::mul(k, V::set(1.0 / 16)));
        }
        const D x = V::max(V::mul(r, V::set(minusDelta)), V::set(kExpFloor));
        const D shifted = V::add(V::mul(x, V::set(kLog2E)), V::set(kMagic));
        const D k = V::sub(shifted, V::set(kMagic));
        const D s = V::negMulAdd(k, V::set(kLn2Tail), V::negMulAdd(k, V::set(kLn2Head), x));
        D p = V::set(kExp[kExpTerms - 1]);
        for (int i = kExpTerms - 2; i >= 0; --i) {
            p = V::mulAdd(p, s, V::set(kExp[i]));
        }
        // 2^k built in the exponent field: k + 1023 is at least 13 here.
        const D kBits = V::subBits(shifted, V::set(kMagic));
        const D scale = V::template shiftLeft<52>(
            V::addBits(kBits, V::set(__builtin_bit_cast(double, 1023ULL))));
        return V::mul(p, scale);
    }

    /** e^(−δ·step) for 0 ≤ δ·step within the reach of `terms` terms of its series. */
    template <int terms>
    VOLNARIS_KERNEL_INLINE static D decayStep(const FramePlan& plan, D step) {
        D p = V::set(plan.decayStep[terms - 1]);
        for (int i = terms - 2; i >= 0; --i) {
            p = V::mulAdd(p, step, V::set(plan.decayStep[i]));
        }
        return p;
    }

    /**
     * Calls f(std::integral_constant<int, terms>) with the terms a damped row's carried decays
     * take: 0, it cannot carry them.
     */
    template <class F>
    static void withChainTerms(const FramePlan& plan, F f) {
        const double reach = plan.damping * V::partWidth;
        if (reach <= kShortChainReach) {
            f(std::integral_constant<int, kShortChainTerms>{});
        } else if (reach <= kChainReach) {
            f(std::integral_constant<int, kDecayStepTerms>{});
        } else {
            f(std::integral_constant<int, 0>{});
        }
    }

    /**
     * The decays of a row's blocks, one block after another further out: with `terms` terms
     * each carried on from the block before, with none each taken afresh.
     */
    template <int terms>
    struct RowDecay {
        D decayed;  ///< the current block's decays
        D r;        ///< its distances
        int links = 0;

        VOLNARIS_KERNEL_INLINE void start(const FramePlan& plan, D first) {
            decayed = decay(first, -plan.damping);
            r = first;
            links = 0;
        }

        VOLNARIS_KERNEL_INLINE void advance(const FramePlan& plan, D next) {
            if constexpr (terms > 0) {
                links += W / V::partWidth;
                if (__builtin_expect(links <= kChainLinks, 1)) {
                    const D step = V::sub(next, V::previousParts(next, r));
                    decayed = V::runningProduct(decayStep<terms>(plan, step), decayed);
                    r = next;
                    return;
                }
            }
            start(plan, next);
        }
    };

    /** r = (double) sqrtl(d2): the double root, redone in extended where that rounding differs. */
    static D exactDistance(D d2) {
        const D r = V::sqrt(d2);
        // sqrt(d2) − r ≈ residual / 2r; a midpoint lies half an ulp of r away, and extended
        // rounds onto it only within 2^-11 of an ulp.
        const D residual = V::squareResidual(d2, r);
        const D ulpScaled = V::bitAnd(r, V::set(__builtin_inf()));
        const D limit = V::mul(ulpScaled, V::mul(r, V::set(0x1p-52 * kMidpointGuard)));
        const unsigned nearMidpoint = V::bits(V::greater(abs(residual), limit));
        if (nearMidpoint == 0) {
            return r;
        }
        alignas(64) double d2Lanes[W];
        alignas(64) double rLanes[W];
        V::store(d2Lanes, d2);
        V::store(rLanes, r);
        for (int i = 0; i < W; ++i) {
            if ((nearMidpoint >> i) & 1) {
#if LDBL_MANT_DIG == 64
                rLanes[i] =
                    static_cast<double>(__builtin_sqrtl(static_cast<long double>(d2Lanes[i])));
#else
                rLanes[i] = static_cast<double>(ExtSqrt(static_cast<long double>(d2Lanes[i])));
#endif
            }
        }
        return V::load(rLanes);
    }

    /** A distance and its count D on the grid of 2πr + Phase. */
    struct Counts {
        D r;       ///< the distance as the reference stores it
        D h;       ///< r·countHi
        D count;   ///< D
        M unsure;  ///< lanes whose count lies too close to a half to tell
    };

    /**
     * The exact way, for lanes whose count the quick test could not vouch for: the distance
     * exactly as the reference rounds it and the count with all 64 bits of 2π. Lanes still in
     * doubt are left to the exact evaluation.
     */
    [[gnu::noinline, gnu::cold]] static Counts exactCounts(double countHiValue, double countLoValue,
                                                           D d2) {
        Counts c;
        c.r = exactDistance(d2);
        const D countHi = V::set(countHiValue);
        c.h = V::mul(c.r, countHi);
        const D l = V::mulAdd(c.r, V::set(countLoValue), V::productError(c.r, countHi, c.h));
        c.count = roundToInteger(c.h);
        D fraction = V::add(V::sub(c.h, c.count), l);
        // h itself may have rounded onto the other side of a half.
        const D across = roundToInteger(fraction);
        c.count = V::add(c.count, across);
        fraction = V::sub(fraction, across);
        c.unsure = V::greater(abs(fraction), V::set(kHalfGuard));
        return c;
    }

    /** What the sine of a block needs from its distances. */
    struct Counted {
        D r;             ///< the distances
        D turnsShifted;  ///< the nearly right half-turn count, plus kMagic
        D eStep;         ///< E·step, the argument's exact variable part; NaN in lanes left to
                         ///< the exact evaluation, which carry it into their waves
    };

    /** The counts at squared distances d2. */
    VOLNARIS_KERNEL_INLINE static Counted countBlock(const SourceTerm& t, D d2) {
        // Quick counts: an ulp off in the root or the product moves the fraction by far less
        // than the guard leaves.
        Counted out;
        out.r = V::sqrt(d2);
        D h = V::mul(out.r, V::set(t.countHi));
        D count = V::roundToInteger(h);
        const M nearHalf = V::greater(abs(V::sub(h, count)), V::set(t.countGuard));
        if (__builtin_expect(V::any(nearHalf), 0)) {
            const Counts c = exactCounts(t.countHi, t.countLo, d2);
            out.r = c.r;
            h = c.h;
            count = V::select(c.unsure, V::set(__builtin_nan("")), c.count);
        }
        // The sine's half-turn count only needs to be nearly right: take it from h.
        out.turnsShifted =
            V::add(V::mulAdd(h, V::set(t.turnsPerCount), V::set(t.turnsOffset)), V::set(kMagic));
        const D stepMagic = V::set(t.stepMagic);
        out.eStep =
            V::sub(V::add(V::mulAdd(count, V::set(t.stepScale), V::set(t.stepOffset)), stepMagic),
                   stepMagic);
        return out;
    }

    /**
     * One source's waves along row y, by distance j = |x − X| from its column: each value is
     * written at X + j and X − j, so that both sides of the source share one evaluation. Lanes
     * whose count is in doubt hold NaN, which no sum settles. Damped, each wave is multiplied
     * by its decay as it is made, carried from the block before by `chain` terms of its series
     * unless that is 0.
     */
    template <bool damped, int chain>
    VOLNARIS_KERNEL_INLINE static void sourceRow(const FramePlan& plan, const SourceTerm& source,
                                                 int y, double* values) {
        // A copy the row's stores cannot alias: its constants stay in registers or on the
        // stack instead of being read and broadcast again after every store.
        const SourceTerm t = source;
        const int width = plan.width;
        const int sx = static_cast<int>(t.x);
        const double dy = y - t.y;
        // The distances the row needs: to the right of the source and to its left.
        int jlo = 1 << 30, jhi = -1;
        if (sx <= width - 1) {
            jlo = sx < 0 ? -sx : 0;
            jhi = width - 1 - sx;
        }
        if (sx >= 0) {
            jlo = sx > width - 1 ? sx - (width - 1) : 0;
            jhi = jhi > sx ? jhi : sx;
        }
        const ScaledSine sine = scaledSinePolynomial(t.sineScale);
        // Software-pipelined: the counts of the next block are issued beside the sine of this
        // one, so that the processor always has independent work beside the long chains.
        const D dy2 = V::set(dy * dy);
        if (t.gated && dy * dy > t.outerSquared) {
            // The front has not reached this row yet.
            for (int x0 = 0; x0 < width; x0 += W) {
                V::store(values + x0, V::set(0.0));
            }
            return;
        }
        D dx = V::add(V::set(jlo), V::iota());
        D pendingD2 = V::mulAdd(dx, dx, dy2);
        Counted pending = countBlock(t, pendingD2);
        constexpr bool chained = damped && chain > 0;
        RowDecay<chain> decays;
        if constexpr (chained) {
            decays.start(plan, pending.r);
        }
        for (int j0 = jlo; j0 <= jhi; j0 += W) {
            dx = V::add(dx, V::set(W));
            const D nextD2 = V::mulAdd(dx, dx, dy2);
            const Counted next = countBlock(t, nextD2);
            D v = scaledSine(pending.eStep, pending.turnsShifted, t.phase, sine);
            if constexpr (chained) {
                v = V::mul(v, decays.decayed);
                decays.advance(plan, next.r);
            } else if constexpr (damped) {
                v = V::mul(v, decay(pending.r, -plan.damping));
            }
            if (t.gated) {
                // Exactly 0 where the wave has not arrived or has passed (d² is whole here).
                const M sounding = V::andNot(V::greater(pendingD2, V::set(t.innerSquared)),
                                             V::greater(pendingD2, V::set(t.outerSquared)));
                v = V::select(sounding, v, V::set(0.0));
            }
            place(values, sx, j0, width, v);
            pending = next;
            pendingD2 = nextD2;
        }
    }

    /** Writes the values at distances j0.. at X + j and X − j, where the row holds them. */
    VOLNARIS_KERNEL_INLINE static void place(double* values, int sx, int j0, int width, D v) {
        const int right = sx + j0;
        if (right < width && right + W > 0) {
            V::store(values + right, v);
        }
        const int left = sx - j0 - (W - 1);
        if (left < width && left + W > 0) {
            V::store(values + left, V::reverse(v));
        }
    }

    /**
     * Writes the outputs of `valid` lanes starting at column x0. A lane is unsettled when the
     * reference's sum, anywhere within `margin` of ours, could round to another grid value or
     * gray level (a NaN sum always is).
     */
    template <bool nearMidGrayToo>
    VOLNARIS_KERNEL_INLINE static int settle(const FramePlan& plan, D sum, D margin, int x0,
                                             int valid, const RowTarget& target, int count) {
        const D magic = V::set(kMagic);
        M unsettled =
            V::notEqual(V::add(V::sub(sum, margin), magic), V::add(V::add(sum, margin), magic));
        // Away from mid-gray the gray level formed in doubles decides, widened by its rounding.
        const D gray = V::mulAdd(sum, V::set(plan.grayScale), V::set(127.5));
        const D grayMargin = V::mulAdd(margin, V::set(plan.grayScale * kGrayMarginSlack),
                                       V::set(plan.grayRoundingMargin));
        const M awayUnsettled = V::notEqual(V::add(V::sub(gray, grayMargin), magic),
                                            V::add(V::add(gray, grayMargin), magic));
        D rounded = V::add(gray, magic);
        if constexpr (nearMidGrayToo) {
            // Near mid-gray the reference adds an offset t = sum / MaxAmplitude × 127.5 to
            // 127.5 in extended precision and rounds: 128 while t ≥ −2^-58 (127.5 keeps its
            // even last bit), else 127. Deciding on t itself keeps sums of deeply damped
            // waves, far below what 127.5 + t in doubles can resolve, on the fast path.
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
            rounded = V::select(below, V::set(127 + kMagic), rounded);
        } else {
            unsettled = V::either(unsettled, awayUnsettled);
        }
        V::storeLowBytes(target.image + x0, rounded, valid);
        V::storeLowShorts(target.grid + x0, V::add(sum, magic), valid);
        unsigned unsettledLanes = V::bits(unsettled) & (~0u >> (32 - valid));
        while (unsettledLanes != 0) {
            target.unsettled[count++] = x0 + __builtin_ctz(unsettledLanes);
            unsettledLanes &= unsettledLanes - 1;
        }
        return count;
    }

    /** Columns that share one damped margin: whole blocks, about 24 columns. */
    static constexpr int kMarginColumns = W * ((24 + W - 1) / W);

    /**
     * The margins of the spans of kMarginColumns columns over rows y0..y0 + rows − 1, one per
     * span: the damped amplitudes summed as at each source's nearest pixel of the span's band.
     * The waves only fall with distance, so that bounds every pixel of it; across it they fall
     * by e^(−δ·d) at most, d the band's diagonal, which leaves the margin at most that much
     * wider than a pixel's own.
     */
    static void spanMargins(const FramePlan& plan, int y0, int rows, double* margins) {
        const int spans = (plan.width + kMarginColumns - 1) / kMarginColumns;
        const D last = V::set(plan.width - 1);
        const double yLast = y0 + rows - 1;
        for (int s0 = 0; s0 < spans; s0 += W) {
            const D first = V::mul(V::add(V::set(s0), V::iota()), V::set(kMarginColumns));
            const D end = V::add(first, V::set(kMarginColumns - 1));
            // Only the last span can reach past the last column.
            const D spanLast = V::select(V::greater(end, last), last, end);
            D bound = V::set(0.0);
            for (int k = 0; k < plan.sourceCount; ++k) {
                const SourceTerm& t = plan.sources[k];
                const D sx = V::set(t.x);
                const D dx = V::max(V::max(V::sub(first, sx), V::sub(sx, spanLast)), V::set(0.0));
                const double above = y0 - t.y, below = t.y - yLast;
                const double dy = above > below ? (above > 0 ? above : 0) : (below > 0 ? below : 0);
                const D r = V::sqrt(V::mulAdd(dx, dx, V::set(dy * dy)));
                bound = V::mulAdd(decay(r, -plan.damping), V::set(t.amplitude), bound);
            }
            V::store(margins + s0,
                     V::mulAdd(bound, V::set(plan.marginPerAmplitude), V::set(plan.marginFloor)));
        }
    }

    template <bool damped>
    static int renderRow(const FramePlan& sharedPlan, int y, const RowTarget& sharedTarget) {
        // Copies the row's byte stores cannot alias, so that their constants are not read again
        // after every store.
        const FramePlan plan = sharedPlan;
        const RowTarget target = sharedTarget;
        const int n = plan.sourceCount;
        const std::size_t stride = static_cast<std::size_t>(plan.width) + 2 * kRowPadding;
        double* values[kPlanSources];
        for (int k = 0; k < n; ++k) {
            values[k] = target.scratch + k * stride + kRowPadding;
        }
        if constexpr (damped) {
            withChainTerms(plan, [&](auto terms) {
                for (int k = 0; k < n; ++k) {
                    sourceRow<true, decltype(terms)::value>(plan, plan.sources[k], y, values[k]);
                }
            });
        } else {
            for (int k = 0; k < n; ++k) {
                sourceRow<false, 0>(plan, plan.sources[k], y, values[k]);
            }
        }
        const double* margins = target.margins;
        if constexpr (damped) {
            if (margins == nullptr) {
                double* own = target.scratch + n * stride;
                spanMargins(sharedPlan, y, 1, own);
                margins = own;
            }
        }
        int count = 0;
        const int first = plan.walled ? plan.mediumFirst[y] : 0;
        const int last = plan.walled ? plan.mediumLast[y] : plan.width - 1;
        for (int x0 = 0; x0 < plan.width; x0 += W) {
            const int valid = plan.width - x0 < W ? plan.width - x0 : W;
            if (x0 > last || x0 + valid - 1 < first) {
                // Beyond the wall the medium is at rest: 0, mid-gray.
                V::storeLowBytes(target.image + x0, V::set(128 + kMagic), valid);
                V::storeLowShorts(target.grid + x0, V::set(kMagic), valid);
                continue;
            }
            D sum = V::load(values[0] + x0);
            for (int k = 1; k < n; ++k) {
                sum = V::add(sum, V::load(values[k] + x0));
            }
            const bool across = x0 < first || x0 + valid - 1 > last;
            const int before = count;
            if constexpr (damped) {
                const double margin = margins[x0 / kMarginColumns];
                if (margin < plan.midGrayMargin) {
                    count = settle<true>(plan, sum, V::set(margin), x0, valid, target, count);
                } else {
                    count = settle<false>(plan, sum, V::set(margin), x0, valid, target, count);
                }
            } else {
                count = settle<false>(plan, sum, V::set(plan.sumMargin), x0, valid, target, count);
            }
            if (__builtin_expect(across, 0)) {
                count = restBeyond(x0, valid, first, last, target, before, count);
            }
        }
        return count;
    }

    /** The block's columns beyond the wall written at rest, and dropped from the unsettled. */
    static int restBeyond(int x0, int valid, int first, int last, const RowTarget& target,
                          int before, int count) {
        for (int x = x0; x < x0 + valid; ++x) {
            if (x < first || x > last) {
                target.image[x] = 128;
                target.grid[x] = 0;
            }
        }
        int kept = before;
        for (int i = before; i < count; ++i) {
            const int x = target.unsettled[i];
            if (x >= first && x <= last) {
                target.unsettled[kept++] = x;
            }
        }
        return kept;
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
            count = settle<true>(plan, V::load(sumLanes), V::load(marginLanes), x0, valid, target,
                                 count);
        }
        return count;
    }

    // Array forms of the kernels' pieces, for tests and benchmarks.

    /** The block of `in` from x0, its lanes past n repeating the last value. */
    static D loadPadded(const double* in, int x0, int n) {
        alignas(64) double lanes[W];
        for (int i = 0; i < W; ++i) {
            lanes[i] = in[x0 + i < n ? x0 + i : n - 1];
        }
        return V::load(lanes);
    }
    static void storeValid(double* out, int x0, int n, D v) {
        alignas(64) double lanes[W];
        V::store(lanes, v);
        for (int i = 0; i < W && x0 + i < n; ++i) {
            out[x0 + i] = lanes[i];
        }
    }
    template <class F>
    static void forEachBlock(const double* in, double* out, int n, F f) {
        for (int x0 = 0; x0 < n; x0 += W) {
            storeValid(out, x0, n, f(loadPadded(in, x0, n)));
        }
    }
    static void sineMany(const double* y, double phase, double* result, int n) {
        const ScaledSine unit = scaledSinePolynomial(1.0);
        forEachBlock(y, result, n, [&](D v) {
            const D turnsShifted =
                V::add(V::mulAdd(v, V::set(kInvPi), V::set(phase * kInvPi)), V::set(kMagic));
            return scaledSine(v, turnsShifted, phase, unit);
        });
    }
    static void expMany(const double* x, double* result, int n) {
        // e^x as the decay at distance −x with δ = 1.
        forEachBlock(x, result, n, [](D v) { return decay(V::mul(v, V::set(-1.0)), -1.0); });
    }
    static void rowDecays(const FramePlan& plan, const double* r, double* result, int n) {
        withChainTerms(plan, [&](auto terms) {
            RowDecay<decltype(terms)::value> decays;
            for (int x0 = 0; x0 < n; x0 += W) {
                const D block = loadPadded(r, x0, n);
                if (x0 == 0) {
                    decays.start(plan, block);
                } else {
                    decays.advance(plan, block);
                }
                storeValid(result, x0, n, decays.decayed);
            }
        });
    }
    static void argumentSteps(const FramePlan& plan, int source, const double* d2, double* eStep,
                              int n) {
        const SourceTerm& t = plan.sources[source];
        forEachBlock(d2, eStep, n, [&](D v) { return countBlock(t, v).eStep; });
    }

    static constexpr KernelSet kernels(const char* name) {
        return {name,      &renderRowAny, &spanMargins, &settleSums,
                &sineMany, &expMany,      &rowDecays,   &argumentSteps};
    }
};

}  // namespace
}  // namespace volnaris::fast
