#pragma once

#include "GrayView.h"
#include "PngWriter.h"
#include "RenderOptions.h"
#include "SimulationState.h"

namespace volnaris {

/**
 * What -o holds with --marks: `picture` in colour with the marks asked for drawn over it by the
 * window's own painters, and the caption with the scene's title. Needs a QGuiApplication for the
 * text (see GuiForMarks).
 */
PngEncoding EncodeMarkedPicture(const RenderOptions& options, const TSimulationState& state,
                                const GrayView& picture);

}  // namespace volnaris
