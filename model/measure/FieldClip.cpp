/*
 * Cuts a polyline to a box and returns the stretches inside it as separate polylines. Each segment
 * is clipped on its own, and consecutive results are joined into one piece until the line leaves
 * the box.
 */
#include "FieldClip.h"

#include <algorithm>
#include <utility>

namespace volnaris {
namespace {

/**
 * Liang–Barsky: the part [from, to] of a + s·(b − a), 0 ≤ s ≤ 1, inside the box; false when
 * none is.
 */
bool clipSegment(const TFieldPointF& a, const TFieldPointF& b, const TFieldBox& box, double& from,
                 double& to) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    from = 0;
    to = 1;
    // Each pair (p, q) states one edge as p·s ≤ q. Running from X = -2.5 to 1.5 against Left =
    // -0.5 gives p = -4, q = -2, so from becomes 0.5.
    const std::pair<double, double> edges[] = {
        {-dx, a.X - box.Left}, {dx, box.Right - a.X}, {-dy, a.Y - box.Top}, {dy, box.Bottom - a.Y}};
    for (const auto& [p, q] : edges) {
        // Parallel to this edge, so q alone decides, and the division is avoided.
        if (p == 0) {
            if (q < 0) {
                return false;
            }
            continue;
        }
        const double s = q / p;
        if (p < 0) {
            from = std::max(from, s);
        } else {
            to = std::min(to, s);
        }
    }
    // Strict, so a segment merely touching a corner is dropped.
    return from < to;
}

TFieldPointF along(const TFieldPointF& a, const TFieldPointF& b, double s) {
    return {a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s};
}

}  // namespace

TFieldBox FieldBoxOf(int width, int height) {
    return {-0.5, -0.5, width - 0.5, height - 0.5};
}

std::vector<std::vector<TFieldPointF>> ClipPolyline(const std::vector<TFieldPointF>& line,
                                                    const TFieldBox& box) {
    std::vector<std::vector<TFieldPointF>> pieces;
    std::vector<TFieldPointF> piece;
    const auto finish = [&] {
        if (piece.size() >= 2) {
            pieces.push_back(std::move(piece));
        }
        // A moved-from vector has an unspecified value; clearing makes it reusable.
        piece.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        double from = 0;
        double to = 0;
        if (!clipSegment(line[i], line[i + 1], box, from, to)) {
            finish();
            continue;
        }
        if (from > 0) {
            finish();
        }
        if (piece.empty()) {
            piece.push_back(along(line[i], line[i + 1], from));
        }
        // An unclipped end keeps its exact vertex, which the next segment continues from without
        // repeating it.
        piece.push_back(to < 1 ? along(line[i], line[i + 1], to) : line[i + 1]);
        if (to < 1) {
            finish();
        }
    }
    finish();
    return pieces;
}

}  // namespace volnaris
