#pragma once

#include <optional>

namespace volnaris::fast {

/** The per-frame constants that turn a pixel's distance into its exact cosine argument. */
struct PhaseGrid {
    double distScale = 0;   ///< 2 / ulp(Phase)
    double shift = 0;       ///< 2^s
    double rho = 0;         ///< remainder (with the quotient's parity folded in) modulo Len
    double step = 0;        ///< ulp of the argument
    long double theta = 0;  ///< the fixed part Θ of the argument
};

/**
 * Lays the extended-precision evaluation ((2πr + phase) / len) − shiftTerm onto fixed grids
 * for every r in [rMin, rMax]. Empty when some intermediate value would leave its binade over
 * that range, or a rounding tie would depend on the pixel: the caller then renders the frame
 * the straightforward way.
 */
std::optional<PhaseGrid> PlanPhaseGrid(long double phase, int len, long double shiftTerm,
                                       double rMin, double rMax);

}  // namespace volnaris::fast
