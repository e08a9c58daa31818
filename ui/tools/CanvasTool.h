#pragma once

#include <QPoint>
#include <Qt>

class QPainter;

namespace volnaris {

struct TMarks;

/** The pointer on the field, in field pixels (outside the field while a button holds it). */
struct TFieldPointer {
    QPoint Point;
    Qt::MouseButton Button = Qt::NoButton;  ///< the button pressed or released; none for a move
    Qt::KeyboardModifiers Modifiers;
};

/**
 * One thing the user does on the field: it draws over the picture and may take the pointer. It
 * keeps its own state; the window owns none of it. Each pointer handler says whether it took the
 * event: a taken event goes to no later tool, and a release no tool takes is a click.
 */
class TCanvasTool {
public:
    virtual ~TCanvasTool() = default;

    /** Whether Paint draws anything now: the field is painted again only for tools that do. */
    virtual bool Shown() const = 0;
    /** Draws over the picture; the painter is in field pixels and clipped to the field. */
    virtual void Paint(QPainter& painter) const = 0;
    /** Adds what Paint draws now to `marks`, for a picture saved with them. */
    virtual void AddMarks(TMarks& marks) const = 0;

    virtual bool Press(const TFieldPointer&) { return false; }
    virtual bool Move(const TFieldPointer&) { return false; }
    virtual bool Release(const TFieldPointer&) { return false; }
};

}  // namespace volnaris
