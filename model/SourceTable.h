#pragma once

#include <optional>
#include <span>

#include "SimulationState.h"

namespace volnaris {

// Each operation that changes the table recounts MaxAmplitude, so the next frame is always
// normalised for the sources it shows.

/** Appends s as slot SourceCount + 1; refused (returns false) when the table is full. */
bool AppendSource(TSimulationState& state, const TSource& s);

/** Overwrites slot k; refused (returns false) unless 1 <= k <= SourceCount. */
bool StoreSource(TSimulationState& state, int k, const TSource& s);

/** Removes slot k, moving the later slots down; refused (returns false) for an invalid k. */
bool RemoveSource(TSimulationState& state, int k);

/** Empties the table. */
void ClearSources(TSimulationState& state);

/** Puts up the wall, or takes it down. */
void SetWall(TSimulationState& state, const std::optional<TWall>& wall);

/** The sources in use, slots 1..SourceCount. */
std::span<const TSource> UsedSources(const TSimulationState& state);

}  // namespace volnaris
