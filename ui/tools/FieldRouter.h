#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "marks/Marks.h"
#include "tools/CanvasTool.h"

class QAction;
class QPainter;
class QWidget;

namespace volnaris {

namespace platform {
class TGraphicControl;
}

/**
 * Routes the pointer over the field, and over the marker lying on it, to the canvas tools, and
 * paints the tools over the picture. Tools are offered each event in the order they were added,
 * until one takes it, and are painted in that order too (the last one on top).
 */
class TFieldRouter : public QObject {
    Q_OBJECT
public:
    TFieldRouter(platform::TGraphicControl* field, platform::TGraphicControl* marker,
                 QObject* parent = nullptr);

    /** Adds a tool made of `args` after the ones already there. */
    template <std::derived_from<TCanvasTool> T, typename... Args>
    T& Add(Args&&... args) {
        auto tool = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *tool;
        tools_.push_back(std::move(tool));
        return added;
    }
    /**
     * The same for a tool switched by the check item `item`: the item's check switches it, and
     * shows it switched from elsewhere. It starts as the item is checked.
     */
    template <std::derived_from<TCanvasTool> T, typename... Args>
    T& Add(QAction* item, Args&&... args) {
        T& added = Add<T>(std::forward<Args>(args)...);
        Bind(added, item);
        return added;
    }

    /** Each field pixel is drawn as `zoom` × `zoom` screen pixels (1 at start). */
    void SetZoom(int zoom);

    /** The field pixel under point `local` of `widget`, a child of the field's parent. */
    QPoint FieldPoint(const QWidget* widget, QPoint local) const;
    /** Where the middle of field pixel `field` lies in the coordinates of the field's parent. */
    QPoint ScreenPoint(QPoint field) const;
    /** Field rectangle `field` in the coordinates of the field's parent. */
    QRect ScreenRect(const QRect& field) const;

    /** Paints every shown tool; `fieldSize` is the part of the field with a picture. */
    void Paint(QPainter& painter, QSize fieldSize) const;
    /** Whether any tool draws over the picture now. */
    bool AnyShown() const;
    /** What the shown tools draw, for a picture saved with it. */
    TMarks Marks() const;

    /** Every move of the pointer over the field, taken by a tool or not: the probe follows it. */
    std::function<void(QPoint)> OnHover;
    /** A release that no tool took: a click on the field. */
    std::function<void(QPoint)> OnClick;

private:
    void Bind(TCanvasTool& tool, QAction* item);
    /** The field is painted again, with or without the tools. */
    void Repaint() const;
    void Press(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
               QPoint local);
    void Move(const QWidget* from, Qt::KeyboardModifiers shift, QPoint local);
    void Release(const QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                 QPoint local);

    platform::TGraphicControl* field_;
    platform::TGraphicControl* marker_;
    std::vector<std::unique_ptr<TCanvasTool>> tools_;
    int zoom_ = 1;
};

}  // namespace volnaris
