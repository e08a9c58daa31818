#include "ToolWindowRoom.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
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

/** The pixels of `line` that `rect` covers, counted every other pixel. */
int Covered(const QLine& line, const QRect& rect) {
    const int steps = std::max({std::abs(line.dx()), std::abs(line.dy()), 1});
    int covered = 0;
    for (int i = 0; i <= steps; i += 2) {
        const QPoint p(line.x1() + line.dx() * i / steps, line.y1() + line.dy() * i / steps);
        covered += rect.contains(p) ? 1 : 0;
    }
    return covered;
}

/**
 * The positions from `low` to `high` every Step pixels, `high` itself included, and `edges`
 * that lie between: a place flush with the field may fall between the steps.
 */
std::vector<int> Positions(int low, int high, std::initializer_list<int> edges) {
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

/**
 * Anywhere on the screen, where it hides the least that matters: nothing of the menu bar and
 * the controls where it can (over the field, as a rule), then no source, the least of the
 * segments, of the sources' surroundings, of the other tool windows and of the experiment,
 * nearest a corner of the field.
 */
QRect LeastHiding(const TToolWindowRoom& room, QSize size) {
    size = size.boundedTo(room.Screen.size());
    const QRect field = room.Field.intersected(room.Window);
    using Cost =
        std::tuple<std::int64_t, std::int64_t, int, int, int, std::int64_t, std::int64_t, int>;
    std::optional<Cost> least;
    QRect best(room.Screen.topLeft(), size);
    const std::vector<int> rows =
        Positions(room.Screen.top(), room.Screen.bottom() + 1 - size.height(),
                  {field.top(), field.bottom() + 1 - size.height()});
    const std::vector<int> columns =
        Positions(room.Screen.left(), room.Screen.right() + 1 - size.width(),
                  {field.left(), field.right() + 1 - size.width()});
    for (const int y : rows) {
        for (const int x : columns) {
            const QRect place(QPoint(x, y), size);
            const std::int64_t controls =
                Area(place.intersected(room.Window)) - Area(place.intersected(field));
            const QRect guarded =
                place.adjusted(-SourceMargin, -SourceMargin, SourceMargin, SourceMargin);
            int hidden = 0;
            int near = 0;
            for (const QPoint source : room.Sources) {
                hidden += place.contains(source) ? 1 : 0;
                near += guarded.contains(source) ? 1 : 0;
            }
            int lines = 0;
            for (const QLine& line : room.Segments) {
                lines += Covered(line, place);
            }
            std::int64_t tools = 0;
            for (const QRect& taken : room.Taken) {
                tools += Area(taken.intersected(place));
            }
            const QPoint centre = place.center();
            const int corner =
                std::min(std::abs(centre.x() - field.left()),
                         std::abs(field.right() - centre.x())) +
                std::min(std::abs(centre.y() - field.top()), std::abs(field.bottom() - centre.y()));
            const Cost cost{
                Area(place.intersected(room.Menu)),       controls, hidden, lines, near, tools,
                Area(room.Experiment.intersected(place)), corner};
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
