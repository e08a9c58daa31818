#pragma once

#include <QImage>
#include <memory>

#include "AmplitudeMap.h"
#include "GrayView.h"
#include "SimulationState.h"

namespace volnaris {

/** The picture the field shows: the frame of the simulation, or its steady amplitude map. */
class TFieldPicture {
public:
    /** `state` outlives this; its frame is seen without a copy. */
    explicit TFieldPicture(TSimulationState& state);

    /**
     * Brings the amplitude map up to date when `view` shows it; it is made when first shown.
     * True when the amplitude map changed.
     */
    bool Prepare(TFieldView view);
    /** The whole picture of `view`, as painted. */
    const QImage& Shown(TFieldView view) const;
    /** The visible part of `view`'s picture: what is saved. */
    GrayView Visible(TFieldView view) const;

private:
    TSimulationState& state_;
    QImage frame_;  ///< FieldImage's bytes, no copy
    std::unique_ptr<TAmplitudeMap> amplitudeMap_;
    QImage amplitude_;  ///< the amplitude map's bytes, no copy
};

}  // namespace volnaris
