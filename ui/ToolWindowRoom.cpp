#include "ToolWindowRoom.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

#include "explorer/ToolWindowPlace.h"

namespace volnaris {
namespace {

constexpr int Step = 8;
/** Room kept around a source's point: its rings and the marker stay in sight. */
constexpr int SourceMargin = 12;

std::int64_t Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

/** How many pixels of `line` lie under `rect`: its length clipped to the rectangle. */
int Covered(const QLine& line, const QRect& rect) {
    // The pixels' centres: a line along the rectangle's edge lies inside it.
    const QRectF box = QRectF(rect).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QPointF from = QPointF(line.p1());
    const QPointF d = QPointF(line.p2()) - from;
    double enter = 0;
    double leave = 1;
    // Liang and Barsky: the part of the segment on the inner side of each edge in turn.
    const std::pair<double, double> sides[] = {{-d.x(), from.x() - box.left()},
                                               {d.x(), box.right() - from.x()},
                                               {-d.y(), from.y() - box.top()},
                                               {d.y(), box.bottom() - from.y()}};
    for (const auto& [towards, room] : sides) {
        if (towards == 0) {
            if (room < 0) {
                return 0;
            }
        } else if (towards < 0) {
            enter = std::max(enter, room / towards);
        } else {
            leave = std::min(leave, room / towards);
        }
    }
    if (enter > leave) {
        return 0;
    }
    // A segment of one pixel, or the part of a longer one, counted in whole pixels.
    return 1 + static_cast<int>(std::lround((leave - enter) * std::hypot(d.x(), d.y())));
}

/**
 * The positions from `low` to `high` every Step pixels, `high` itself included, and `edges`
 * that lie between: a place flush with a control, a source's ring or the field may fall between
 * the steps.
 */
std::vector<int> Positions(int low, int high, const std::vector<int>& edges) {
    std::vector<int> positions;
    for (int v = low; v < high; v += Step) {
        positions.push_back(v);
    }
    positions.push_back(high);
    for (const int edge : edges) {
        if (edge > low && edge < high) {
            positions.push_back(edge);
        }
    }
    return positions;
}

/** The places just before and just after each of `spans` ([from, to] pairs) for a `length`. */
std::vector<int> Beside(const std::vector<std::pair<int, int>>& spans, int length) {
    std::vector<int> edges;
    for (const auto& [from, to] : spans) {
        edges.push_back(from - length);
        edges.push_back(to + 1);
    }
    return edges;
}

/** What a place hides, least first: compared in this order. */
using Cost = std::tuple<std::int64_t,  // of the menu bar
                        int,           // sources and their rings
                        int,           // controls, segments and tool windows touched
                        int,           // pixels of the segments
                        std::int64_t,  // of the controls
                        std::int64_t,  // of the tool windows
                        std::int64_t,  // of the experiment
                        std::int64_t,  // of the field, which the next tool window may need
                        int>;          // away from a corner

Cost CostOf(const TToolWindowRoom& room, const QRect& field, const QRect& place) {
    const QRect guarded = place.adjusted(-SourceMargin, -SourceMargin, SourceMargin, SourceMargin);
    int sources = 0;
    for (const QPoint source : room.Sources) {
        sources += guarded.contains(source) ? 1 : 0;
    }
    int things = 0;
    int pixels = 0;
    for (const QLine& line : room.Segments) {
        const int covered = Covered(line, place);
        things += covered > 0 ? 1 : 0;
        pixels += covered;
    }
    std::int64_t controls = 0;
    for (const QRect& control : room.Controls) {
        const std::int64_t covered = Area(control.intersected(place));
        things += covered > 0 ? 1 : 0;
        controls += covered;
    }
    std::int64_t tools = 0;
    for (const QRect& taken : room.Taken) {
        const std::int64_t covered = Area(taken.intersected(place));
        things += covered > 0 ? 1 : 0;
        tools += covered;
    }
    // Flush in a corner of the field or of the screen, it leaves the most room for the next.
    int corner = std::numeric_limits<int>::max();
    for (const QRect& box : {field, room.Screen}) {
        corner = std::min(corner, std::min(std::abs(place.left() - box.left()),
                                           std::abs(box.right() - place.right())) +
                                      std::min(std::abs(place.top() - box.top()),
                                               std::abs(box.bottom() - place.bottom())));
    }
    return {Area(place.intersected(room.Menu)),
            sources,
            things,
            pixels,
            controls,
            tools,
            Area(room.Experiment.intersected(place)),
            Area(field.intersected(place)),
            corner};
}

/** Anywhere on the screen, where it hides the least that matters (see ToolWindowSpot). */
QRect LeastHiding(const TToolWindowRoom& room, QSize size) {
    size = size.boundedTo(room.Screen.size());
    const QRect field = room.Field.intersected(room.Window);
    std::vector<std::pair<int, int>> across{{field.left(), field.right()}};
    std::vector<std::pair<int, int>> down{{field.top(), field.bottom()}};
    for (const std::vector<QRect>* rects : {&room.Controls, &room.Taken}) {
        for (const QRect& rect : *rects) {
            across.emplace_back(rect.left(), rect.right());
            down.emplace_back(rect.top(), rect.bottom());
        }
    }
    across.emplace_back(room.Menu.left(), room.Menu.right());
    down.emplace_back(room.Menu.top(), room.Menu.bottom());
    for (const QPoint source : room.Sources) {
        across.emplace_back(source.x() - SourceMargin, source.x() + SourceMargin);
        down.emplace_back(source.y() - SourceMargin, source.y() + SourceMargin);
    }
    for (const QLine& line : room.Segments) {
        across.emplace_back(std::min(line.x1(), line.x2()), std::max(line.x1(), line.x2()));
        down.emplace_back(std::min(line.y1(), line.y2()), std::max(line.y1(), line.y2()));
    }
    std::vector<int> columnEdges = Beside(across, size.width());
    columnEdges.push_back(field.left());
    std::vector<int> rowEdges = Beside(down, size.height());
    rowEdges.push_back(field.top());
    const std::vector<int> rows =
        Positions(room.Screen.top(), room.Screen.bottom() + 1 - size.height(), rowEdges);
    const std::vector<int> columns =
        Positions(room.Screen.left(), room.Screen.right() + 1 - size.width(), columnEdges);
    std::optional<Cost> least;
    QRect best(room.Screen.topLeft(), size);
    for (const int y : rows) {
        for (const int x : columns) {
            const QRect place(QPoint(x, y), size);
            const Cost cost = CostOf(room, field, place);
            if (!least || cost < *least) {
                least = cost;
                best = place;
            }
        }
    }
    return best;
}

}  // namespace

QRect ToolWindowSpot(const TToolWindowRoom& room, QSize wanted, QSize smallest) {
    // Beside the window, and beside the tool windows that are there already.
    QRect occupied = room.Window;
    for (const QRect& taken : room.Taken) {
        occupied = occupied.united(taken);
    }
    const QRect beside = ToolWindowPlace(room.Screen, occupied, room.Field, wanted, smallest);
    bool free = !beside.intersects(room.Window);
    for (const QRect& taken : room.Taken) {
        free = free && !beside.intersects(taken);
    }
    if (free) {
        return beside;
    }
    return LeastHiding(room, smallest.boundedTo(wanted));
}

}  // namespace volnaris
