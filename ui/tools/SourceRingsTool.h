#pragma once

#include <QPoint>
#include <functional>

#include "tools/CanvasTool.h"

namespace volnaris {

struct TSimulationState;
struct TWindowState;

/**
 * The numbered rings around the sources ("Показывать источники"), and moving a source by
 * dragging its ring. A press on a ring that never moves stays a click.
 */
class TSourceRingsTool : public TCanvasTool {
public:
    /** How the rings change the table: only by moving one source, as "Изменить" would. */
    struct TSourceMover {
        /** Moves source `slot` to field point `to` and keeps it selected. */
        std::function<void(int slot, QPoint to)> Move;
        /** A drag of source `slot` has ended: the editors go to where it is. */
        std::function<void(int slot)> Dropped;
    };

    TSourceRingsTool(const TSimulationState& state, const TWindowState& window, TSourceMover mover);

    bool Shown() const override;
    void Paint(QPainter& painter) const override;
    void AddMarks(TMarks& marks) const override;
    bool Press(const TFieldPointer& pointer) override;
    bool Move(const TFieldPointer& pointer) override;
    bool Release(const TFieldPointer& pointer) override;

private:
    /** A source held by its ring. */
    struct TDrag {
        int Slot = 0;        ///< 0 while no source is held
        QPoint Press;        ///< field point of the press
        QPoint Start;        ///< the source's position at the press
        bool Moved = false;  ///< the pointer has left the press point: a drag, not a click
    };

    const TSimulationState& state_;
    const TWindowState& window_;
    TSourceMover mover_;
    TDrag drag_;
};

}  // namespace volnaris
