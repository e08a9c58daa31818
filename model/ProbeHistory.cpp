#include "ProbeHistory.h"

#include <algorithm>
#include <cmath>

#include "FieldMath.h"

namespace volnaris {
namespace {

bool ProbeReads(const TSimulationState& state, TProbePoint point) {
    // The probe's own guard: no selection or a point off the field reads zero in every frame.
    return state.SelIndex >= 1 && state.SelIndex <= state.SourceCount && point.X >= 0 &&
           point.Y >= 0 && point.X < state.FieldWidth && point.Y < state.FieldHeight;
}

/** The probe's values at `point` in the frame of `phase`, as the render and the probe get them. */
TProbeValues ValuesAt(const TSimulationState& state, TProbePoint point, long double phase) {
    if (!ProbeReads(state, point)) {
        return {};
    }
    double sum = 0;
    for (int k = 1; k <= state.SourceCount; ++k) {
        const TSource& s = state.Sources[k];
        const double r =
            static_cast<double>(extendedDistance(squaredDistance(point.X, point.Y, s.X, s.Y)));
        sum = accumulate(sum, sourceDisplacement(s, r, phase, state.Damping));
    }
    const TSource& selected = state.Sources[state.SelIndex];
    return {gridValue(sum) / state.SourceCount,
            selectedWave(selected, squaredDistance(point.X, point.Y, selected.X, selected.Y), phase,
                         state.Damping)};
}

}  // namespace

TProbeValues UnrenderedProbeValues(const TSimulationState& state, TProbePoint point) {
    return ValuesAt(state, point, state.Phase);
}

std::vector<TProbeValues> ProbeHistory(const TSimulationState& state, TProbePoint point,
                                       int count) {
    std::vector<TProbeValues> history(static_cast<std::size_t>(std::max(count, 0)));
    if (!ProbeReads(state, point)) {
        return history;
    }
    long double phase = state.Phase;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        *entry = ValuesAt(state, point, phase);
        phase = phase + Pi;  // one frame back, as the step button goes
    }
    return history;
}

bool TProbeTrace::Key::operator==(const Key& other) const {
    const auto sameSource = [](const TSource& a, const TSource& b) {
        return a.X == b.X && a.Y == b.Y && a.Len == b.Len && a.Amp == b.Amp && a.Phi == b.Phi;
    };
    return std::equal(Sources.begin(), Sources.end(), other.Sources.begin(), other.Sources.end(),
                      sameSource) &&
           SelIndex == other.SelIndex && Damping == other.Damping &&
           FieldWidth == other.FieldWidth && FieldHeight == other.FieldHeight &&
           Point.X == other.Point.X && Point.Y == other.Point.Y;
}

const std::vector<TProbeValues>& TProbeTrace::Update(const TSimulationState& state,
                                                     TProbePoint point) {
    Key key{{state.Sources.begin() + 1, state.Sources.begin() + 1 + state.SourceCount},
            state.SelIndex,
            state.Damping,
            state.FieldWidth,
            state.FieldHeight,
            point};
    const bool same = key_ && *key_ == key && !values_.empty();
    if (same && state.Phase == newestPhase_) {
        return values_;
    }
    // The animation and the step forward both take π off the phase: one new frame.
    if (same && state.Phase == newestPhase_ - Pi) {
        values_.erase(values_.begin());
        values_.push_back(ValuesAt(state, point, state.Phase));
    } else {
        values_ = ProbeHistory(state, point, count_);
        key_ = std::move(key);
    }
    newestPhase_ = state.Phase;
    return values_;
}

std::int64_t FrameNumber(long double phase) {
    return std::llrint((PhaseStart - phase) / Pi);
}

}  // namespace volnaris
