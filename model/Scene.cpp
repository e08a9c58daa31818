/*
 * Turns a scene description into a state ready to render. CentredInField works on a copy of the
 * scene, so it can run first to fit the scene to a larger field; MakeSimulation then allocates the
 * state, sets its field size and calls ApplyScene, which can also be used alone to replace the
 * contents of an existing state.
 */
#include "Scene.h"

#include <algorithm>

#include "Damping.h"
#include "Limits.h"
#include "PhaseClock.h"
#include "SourceTable.h"

namespace volnaris {

int SelectionOf(const TScene& scene) {
    if (scene.Selected) {
        return *scene.Selected;
    }
    // Slots are 1-based, so the number of sources is also the last one's slot; -1 stands for no
    // selection.
    return scene.Sources.empty() ? -1 : static_cast<int>(scene.Sources.size());
}

void ApplyScene(TSimulationState& state, const TScene& scene) {
    ClearSources(state);
    for (const TSource& s : scene.Sources) {
        AppendSource(state, s);
    }
    state.SelIndex = SelectionOf(scene);
    state.Wall = scene.Wall;
    SetDampingPosition(state, scene.DampingPosition);
    // StepFrames moves on from the phase it finds, so the clock is reset first; otherwise frames
    // run before this scene would be added to its own.
    state.Phase = PhaseStart;
    StepFrames(state, scene.Frame);
}

namespace {

/** The shift along one side: half the extra room, less what would leave the coordinates' range. */
std::int32_t CentringShift(int sceneSide, int fieldSide, std::int32_t largest) {
    if (fieldSide <= sceneSide) {
        return 0;
    }
    // A scene side of 400 in a field side of 1000 gives 300, but only 100 if the largest
    // coordinate is 100 short of the range's maximum. The outer max turns a coordinate already
    // past the range into no shift.
    return std::max(0, std::min((fieldSide - sceneSide) / 2, CoordinateRange.Max - largest));
}

}  // namespace

TScene CentredInField(const TScene& scene, int width, int height) {
    // Starting from the minimum means a scene without points puts no real limit on the shift.
    std::int32_t largestX = CoordinateRange.Min;
    std::int32_t largestY = CoordinateRange.Min;
    for (const TSource& source : scene.Sources) {
        largestX = std::max(largestX, source.X);
        largestY = std::max(largestY, source.Y);
    }
    const std::optional<TSegment> wallLine =
        scene.Wall ? std::optional<TSegment>(scene.Wall->Line) : std::nullopt;
    for (const std::optional<TSegment>& segment : {scene.ScreenLine, scene.Ruler, wallLine}) {
        if (segment) {
            largestX = std::max({largestX, segment->X1, segment->X2});
            largestY = std::max({largestY, segment->Y1, segment->Y2});
        }
    }
    const std::int32_t dx = CentringShift(scene.FieldWidth, width, largestX);
    const std::int32_t dy = CentringShift(scene.FieldHeight, height, largestY);
    TScene centred = scene;
    for (TSource& source : centred.Sources) {
        source.X += dx;
        source.Y += dy;
    }
    for (std::optional<TSegment>* segment : {&centred.ScreenLine, &centred.Ruler}) {
        if (*segment) {
            (*segment)->X1 += dx;
            (*segment)->X2 += dx;
            (*segment)->Y1 += dy;
            (*segment)->Y2 += dy;
        }
    }
    if (centred.Wall) {
        TSegment& line = centred.Wall->Line;
        line.X1 += dx;
        line.X2 += dx;
        line.Y1 += dy;
        line.Y2 += dy;
    }
    centred.FieldWidth = width;
    centred.FieldHeight = height;
    return centred;
}

std::unique_ptr<TSimulationState> MakeSimulation(const TScene& scene) {
    auto state = std::make_unique<TSimulationState>();
    // The same gray the reference renderer paints when there are no sources.
    state->FieldImage.fill(128);
    state->FieldWidth = scene.FieldWidth;
    state->FieldHeight = scene.FieldHeight;
    ApplyScene(*state, scene);
    return state;
}

}  // namespace volnaris
