#pragma once

#include <QPoint>
#include <Qt>
#include <functional>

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
 * event: a taken event goes to no later tool, and a release no tool takes is a click. A tool
 * switched off draws nothing and is offered no pointer.
 */
class TCanvasTool {
public:
    virtual ~TCanvasTool() = default;

    /** Whether the tool works now; one without a switch always does. */
    bool On() const { return on_; }
    /** Switches the tool, from its menu item or from the window (a scene, a closed graph). */
    void SetOn(bool on) {
        if (on == on_) {
            return;
        }
        on_ = on;
        Switched(on);
        if (OnSwitched) {
            OnSwitched(on);
        }
    }
    /** Told after each switch, by whoever shows the tool's switch. */
    std::function<void(bool)> OnSwitched;

    /** Whether Paint draws anything now: the field is painted again only for tools that do. */
    virtual bool Shown() const = 0;
    /** Draws over the picture; the painter is in field pixels and clipped to the field. */
    virtual void Paint(QPainter& painter) const = 0;
    /** Adds what Paint draws now to `marks`, for a picture saved with them. */
    virtual void AddMarks(TMarks& marks) const = 0;

    virtual bool Press(const TFieldPointer&) { return false; }
    virtual bool Move(const TFieldPointer&) { return false; }
    virtual bool Release(const TFieldPointer&) { return false; }

protected:
    /** What the tool drops when switched; it is already switched. */
    virtual void Switched(bool /*on*/) {}

private:
    bool on_ = true;
};

}  // namespace volnaris
