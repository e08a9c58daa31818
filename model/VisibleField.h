#pragma once

#include "GrayView.h"
#include "SimulationState.h"

namespace volnaris {

/** The part of FieldImage that is shown and saved: its top-left FieldWidth × FieldHeight. */
inline GrayView VisibleField(const TSimulationState& state) {
    return GrayView::topLeft(state.FieldImage, state.FieldWidth, state.FieldHeight);
}

}  // namespace volnaris
