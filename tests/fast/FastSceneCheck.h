#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FastRender.h"
#include "RowKernels.h"
#include "SimulationState.h"

namespace volnaris::fast::testing {

/**
 * A state as the window would leave it: the field size, the sources appended in order, the
 * damping slider at `dampingPosition` and MaxAmplitude recounted. The picture and the grid
 * start from a pattern, so that anything written outside the field shows.
 */
std::unique_ptr<TSimulationState> makeScene(int width, int height,
                                            const std::vector<TSource>& sources,
                                            int dampingPosition = 0);

/** Every kernel set this processor runs: SSE2 always, AVX2 and AVX-512 where present. */
std::vector<const KernelSet*> availableKernelSets();

/**
 * Renders `scene` with the reference, then with the fast pass through every kernel set on one
 * thread and on all of them, and compares every grid cell (the whole 2049 × 1025 grid), every
 * picture byte (the whole 2048 × 1024 picture), MaxAmplitude and the probe values at a few
 * points. Returns an empty string when everything agrees, else what differed first. When
 * `mustStayFast` is set, a frame the fast pass handed whole to the reference is a failure too.
 */
std::string compareWithReference(const TSimulationState& scene, bool mustStayFast = true);

/** The reference's rendering of `scene`, for comparisons against several fast renderings. */
std::unique_ptr<TSimulationState> renderReference(const TSimulationState& scene);

/** compareWithReference against an already rendered reference copy. */
std::string compareWithRendered(const TSimulationState& scene, TSimulationState& rendered,
                                bool mustStayFast = true);

}  // namespace volnaris::fast::testing
