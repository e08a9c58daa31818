#pragma once

#include <cstdint>

// Plain data only: the vector kernels are compiled with their own instruction-set flags and
// must not pull in any inline library code that another translation unit could end up using.

namespace volnaris::fast {

/**
 * The most waves a frame can hold: the table's MaxSources and a mirror image of each
 * (FramePlanner.cpp ties the two).
 */
inline constexpr int kPlanSources = 10;

/** The most rows a frame can have: the field's MaxFieldHeight (FramePlanner.cpp ties the two). */
inline constexpr int kPlanRows = 1024;

/**
 * One source's constants for one frame. The argument of its cosine is exactly Θ + E·step, with
 * Θ fixed for the frame and, per pixel, E = Round((rho + D·shift) / len) where
 * D = Round(2πr / ulp(Phase)) counts the grid of 2πr + Phase (the quotient never falls halfway
 * between two counts). The cosine is taken as ±sin(E·step + φ), φ = Θ + π/2 reduced modulo π.
 */
struct SourceTerm {
    double x = 0;           ///< source column
    double y = 0;           ///< source row
    double amplitude = 0;   ///< Amp × 655
    double sineScale = 0;   ///< ±amplitude: the sign that reducing φ modulo π brought
    double countHi = 0;     ///< 2π_ext / ulp(Phase) rounded to double: D ≈ r·countHi
    double countLo = 0;     ///< 2π_ext / ulp(Phase) − countHi
    double countGuard = 0;  ///< counts whose fraction (from countHi alone) passes this are redone
    double stepScale = 0;   ///< shift / len × step: E·step = Round(D·stepScale + stepOffset)
    double stepOffset = 0;  ///< rho / len × step
    double stepMagic = 0;   ///< 1.5·2^52 × step: adding it rounds to a multiple of step
    double phase = 0;       ///< φ, in [−π/2, π/2]
    double turnsPerCount = 0;  ///< stepScale / π: half-turns of the sine per unit of D
    double turnsOffset = 0;    ///< (stepOffset + φ) / π
    /** Switched on or a pulse: it sounds only where innerSquared < d² ≤ outerSquared. */
    bool gated = false;
    double innerSquared = -1;
    double outerSquared = 0;
};

/** Terms of the series of e^(−δ·Δ) that carries a decay from one distance to the next. */
inline constexpr int kDecayStepTerms = 9;

/**
 * Everything the row kernels need to render one frame. The bound on |fast sum − reference sum|
 * at a pixel is marginPerAmplitude × (the sum of the amplitudes there, each damped by its
 * distance) + marginFloor; undamped, that is the constant sumMargin.
 */
struct FramePlan {
    int sourceCount = 0;
    SourceTerm sources[kPlanSources];
    bool damped = false;            ///< Damping ≠ 0
    double damping = 0;             ///< δ
    double grayScale = 0;           ///< 127.5 / MaxAmplitude
    double sumMargin = 0;           ///< the bound when undamped
    double marginPerAmplitude = 0;  ///< the bound per unit of damped amplitude
    double marginFloor = 0;         ///< covers what a wave below the kernels' floor could add
    double grayRoundingMargin = 0;  ///< the error of forming the gray level in doubles
    int width = 0;                  ///< field width in pixels
    /** (−δ)^i / i!: the series of e^(−δ·Δ). */
    double decayStep[kDecayStepTerms] = {};
    /**
     * Damped margins below this belong to waves so small that their sums crowd mid-gray, finer
     * than a gray level formed in doubles can tell apart: there the kernels decide on the sum's
     * own offset from mid-gray.
     */
    double midGrayMargin = 0;
    /**
     * A wall: in row y only columns mediumFirst[y]..mediumLast[y] (none when first > last) lie
     * in the medium; the rest is at rest, 0.
     */
    bool walled = false;
    int mediumFirst[kPlanRows] = {};
    int mediumLast[kPlanRows] = {};
};

}  // namespace volnaris::fast
