/*
 * Renders a frame one pixel at a time: WavesOf turns the table into waves once, then every pixel's
 * sum is stored rounded in AmpGrid and as a gray level in FieldImage.
 */
#include "FieldMath.h"
#include "FieldRenderer.h"

namespace volnaris {

void RenderFieldReference(TSimulationState& state) {
    if (state.SourceCount == 0) {
        state.FieldImage.fill(128);
        return;
    }
    const TWaves waves = WavesOf(state);
    for (std::int32_t y = 0; y < state.FieldHeight; ++y) {
        std::uint8_t* row = state.FieldImage.row(y);
        for (std::int32_t x = 0; x < state.FieldWidth; ++x) {
            const double sum = waveSum(waves, state.Phase, state.Damping, x, y);
            state.AmpGrid(x, y) = gridValue(sum);
            row[x] = grayValue(sum, state.MaxAmplitude);
        }
    }
}

}  // namespace volnaris
