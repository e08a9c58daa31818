#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "PhaseClock.h"
#include "PointProbe.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * What the probe bars read at `point` in the `count` frames up to the current one, oldest
 * first: the last entry is the current frame, the one before it the frame one step back
 * (Phase + π), and so on, each computed as the frame's render and the probe compute it.
 */
std::vector<TProbeValues> ProbeHistory(const TSimulationState& state, TProbePoint point, int count);

/**
 * The probe's values at one point over the last frames, kept from frame to frame: a frame one
 * step after the newest adds one entry and drops the oldest, so each entry is what the probe
 * read in the frame actually shown. Anything else (another point, source, selection, damping or
 * field, a step back) starts it again from ProbeHistory.
 */
class TProbeTrace {
public:
    explicit TProbeTrace(int count) : count_(count) {}

    /** The values for the frames up to `state`'s current one, oldest first. */
    const std::vector<TProbeValues>& Update(const TSimulationState& state, TProbePoint point);

private:
    struct Key {
        std::vector<TSource> Sources;
        std::optional<TWall> Wall;
        std::int32_t SelIndex = 0;
        double Damping = 0;
        std::int32_t FieldWidth = 0;
        std::int32_t FieldHeight = 0;
        TProbePoint Point;

        bool operator==(const Key& other) const;
    };

    int count_;
    std::optional<Key> key_;
    long double newestPhase_ = 0;
    std::vector<TProbeValues> values_;
};

/**
 * The probe's values at `point` in `state`'s current frame, worked out for that point alone:
 * what ProbeValues reads once the frame is rendered, without rendering it.
 */
TProbeValues UnrenderedProbeValues(const TSimulationState& state, TProbePoint point);

}  // namespace volnaris
