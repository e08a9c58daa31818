#pragma once

#include "SimulationState.h"

namespace volnaris {

/** Appends s as slot SourceCount + 1; refused (returns false) when the table is full. */
bool AppendSource(TSimulationState& state, const TSource& s);

/** Overwrites slot k; refused (returns false) unless 1 <= k <= SourceCount. */
bool StoreSource(TSimulationState& state, int k, const TSource& s);

/** Removes slot k, moving the later slots down; refused (returns false) for an invalid k. */
bool RemoveSource(TSimulationState& state, int k);

}  // namespace volnaris
