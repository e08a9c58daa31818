#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimulationState.h"
#include "measure/Segment.h"

namespace volnaris {

/** What a user sets up by hand: the sources in order, the selection, damping, frame, field. */
struct TScene {
    std::string Title;             ///< UTF-8, for a list of scenes; may be empty
    std::string Description;       ///< UTF-8, one sentence on what the scene shows; may be empty
    std::vector<TSource> Sources;  ///< at most MaxSources, in table order
    std::optional<int> Selected;   ///< 1-based; the last source when not given
    int DampingPosition = 0;       ///< the damping slider's position
    std::int64_t Frame = 0;        ///< animation steps from PhaseStart, negative steps back
    int FieldWidth = StartFieldWidth;
    int FieldHeight = StartFieldHeight;
    /** The "Экран" segment the field is sampled along, when one is drawn. */
    std::optional<TSegment> ScreenLine;
    /** The ruler's segment, when one is placed. */
    std::optional<TSegment> Ruler;
    /** The reflecting wall, when one stands in the field. */
    std::optional<TWall> Wall;

    bool operator==(const TScene&) const = default;
};

/** The selection a scene leaves: its own, else the last source as the window's list has it. */
int SelectionOf(const TScene& scene);

/**
 * Puts the scene into the state as the window leaves it after the same edits: the table
 * replaced, the selection, the damping slider, and the phase stepped from PhaseStart.
 * The field size is left alone; nothing is rendered.
 */
void ApplyScene(TSimulationState& state, const TScene& scene);

/**
 * The scene as opened into a field of `width` × `height`: along a side where that field is
 * larger, every source moves by the same whole pixels that centre the scene's field in it (as
 * far as the coordinates' range allows); the ends of the screen line, the ruler and the wall
 * move with them.
 * A smaller side keeps its coordinates. The result has the given field.
 */
TScene CentredInField(const TScene& scene, int width, int height);

/** A new state holding the scene with its field size and the gray start picture. */
std::unique_ptr<TSimulationState> MakeSimulation(const TScene& scene);

}  // namespace volnaris
