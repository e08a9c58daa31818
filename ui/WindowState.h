#pragma once

#include "AmplitudeMap.h"
#include "SimulationState.h"

namespace volnaris {

/** When the red marker shows the coordinate fields' point on the field. */
enum class TMarkerMode { Never, WhenStill };

/**
 * What the window shows besides the simulation itself. The menu items, the slider and the check
 * box reflect it; whoever needs one of these reads it here, never back from a widget.
 */
struct TWindowState {
    int DampingPosition = 0;  ///< the damping slider's position
    TFieldView View = TFieldView::Displacement;
    bool ShowSources = false;  ///< the sources' rings over the picture
    bool Animating = false;
    /** The animation's speed: a frame every RefreshesPerFrame refreshes of the screen. */
    int RefreshesPerFrame = 1;
    TMarkerMode Marker = TMarkerMode::WhenStill;
    /** Each field pixel is drawn as FieldZoom × FieldZoom screen pixels. */
    int FieldZoom = 1;
    /** The last pointer position over the field: where the probe bars and the explorer read. */
    TProbePoint Probe{0, 0};
    /** The coordinate fields' point, where the red marker lies. */
    TProbePoint MarkerPoint{0, 0};
};

/** What DrawTimer makes: the next animation frame, or the current phase drawn again. */
enum class TFrameKind { Advance, Still };

}  // namespace volnaris
