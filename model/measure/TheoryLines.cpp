#include "TheoryLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "FieldClip.h"
#include "Waves.h"

namespace volnaris {
namespace {

// A path difference this close to the sources' distance (as a share of it) is the
// distance itself: the hyperbola has closed up onto the axis.
constexpr double AxisShare = 1e-12;
constexpr int FirstPieces = 256;  // uniform steps before the curve is refined where it bends
constexpr int MaxDepth = 40;

struct Frame {
    TFieldPointF Middle;  ///< between the two sources
    double Ux, Uy;        ///< unit vector from the selected source to the other
    double Vx, Vy;        ///< to its right as the field is drawn (y grows downwards)
    double Half;          ///< half the sources' distance

    TFieldPointF at(double x, double y) const {
        return {Middle.X + x * Ux + y * Vx, Middle.Y + x * Uy + y * Vy};
    }
};

double distanceToChord(const TFieldPointF& p, const TFieldPointF& a, const TFieldPointF& b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return std::hypot(p.X - a.X, p.Y - a.Y);
    }
    return std::abs((p.X - a.X) * dy - (p.Y - a.Y) * dx) / length;
}

bool nearBox(const TFieldPointF& a, const TFieldPointF& b, const TFieldPointF& c, double margin,
             const TFieldBox& box) {
    const double left = std::min({a.X, b.X, c.X}) - margin;
    const double right = std::max({a.X, b.X, c.X}) + margin;
    const double top = std::min({a.Y, b.Y, c.Y}) - margin;
    const double bottom = std::max({a.Y, b.Y, c.Y}) + margin;
    return right >= box.Left && left <= box.Right && bottom >= box.Top && top <= box.Bottom;
}

/**
 * The curve t ↦ point(t) on [t0, t1] as a polyline: split in halves while the middle of a piece
 * strays from its chord by more than the tolerance, wherever it can be seen in the box.
 */
void refine(const std::function<TFieldPointF(double)>& point, double t0, double t1,
            const TFieldPointF& p0, const TFieldPointF& p1, const TFieldBox& box, int depth,
            std::vector<TFieldPointF>& out) {
    const double tm = (t0 + t1) / 2;
    const TFieldPointF pm = point(tm);
    const double stray = distanceToChord(pm, p0, p1);
    if (depth < MaxDepth && stray > TheoryLineTolerance / 2 && nearBox(p0, pm, p1, stray, box)) {
        refine(point, t0, tm, p0, pm, box, depth + 1, out);
        refine(point, tm, t1, pm, p1, box, depth + 1, out);
        return;
    }
    out.push_back(p1);
}

/** The hyperbola |P − other| − |P − selected| = c, |c| < the sources' distance, by rising t. */
std::vector<TFieldPointF> hyperbola(const Frame& frame, double c, const TFieldBox& box) {
    const double a = c / 2;
    const double b = std::sqrt(frame.Half * frame.Half - a * a);
    // No point of the box lies farther from the middle than its farthest corner.
    double reach = 0;
    for (const double x : {box.Left, box.Right}) {
        for (const double y : {box.Top, box.Bottom}) {
            reach = std::max(reach, std::hypot(x - frame.Middle.X, y - frame.Middle.Y));
        }
    }
    const double last = std::asinh((reach + 1) / b);
    // The branch nearer the selected source when c > 0, as r_other is then the longer.
    const auto point = [&](double t) { return frame.at(-a * std::cosh(t), b * std::sinh(t)); };
    std::vector<TFieldPointF> line{point(-last)};
    for (int i = 0; i < FirstPieces; ++i) {
        const double t0 = -last + 2 * last * i / FirstPieces;
        const double t1 = -last + 2 * last * (i + 1) / FirstPieces;
        refine(point, t0, t1, line.back(), point(t1), box, 0, line);
    }
    return line;
}

/** The path difference's straight cases: the bisector, or a ray on the axis beyond a source. */
std::vector<TFieldPointF> straight(const Frame& frame, double c, const TFieldBox& box) {
    const double reach = std::hypot(box.Right - box.Left, box.Bottom - box.Top) +
                         std::hypot(frame.Middle.X - box.Left, frame.Middle.Y - box.Top) +
                         frame.Half + 1;
    if (c == 0) {
        return {frame.at(0, -reach), frame.at(0, reach)};
    }
    // r_other − r_selected = the distance on the axis beyond the selected source, and the
    // reverse beyond the other.
    const double side = c > 0 ? -1 : 1;
    return {frame.at(side * frame.Half, 0), frame.at(side * reach, 0)};
}

TFieldPointF labelPlace(const std::vector<TFieldPointF>& piece) {
    double length = 0;
    for (std::size_t i = 1; i < piece.size(); ++i) {
        length += std::hypot(piece[i].X - piece[i - 1].X, piece[i].Y - piece[i - 1].Y);
    }
    double left = std::min(LabelInset, length / 2);  // from the edge end, backwards
    for (std::size_t i = piece.size() - 1; i > 0; --i) {
        const TFieldPointF& a = piece[i];
        const TFieldPointF& b = piece[i - 1];
        const double step = std::hypot(b.X - a.X, b.Y - a.Y);
        if (step >= left && step > 0) {
            return {a.X + (b.X - a.X) * left / step, a.Y + (b.Y - a.Y) * left / step};
        }
        left -= step;
    }
    return piece.front();
}

/**
 * The piece, turned to end there, whose end lies farthest from `centre`: where the lines of a
 * pair have spread apart, so that their labels do not crowd near the sources.
 */
std::vector<TFieldPointF> farthestEnd(const std::vector<std::vector<TFieldPointF>>& pieces,
                                      TFieldPointF centre) {
    const auto away = [centre](TFieldPointF p) {
        return std::hypot(p.X - centre.X, p.Y - centre.Y);
    };
    std::vector<TFieldPointF> best = pieces.back();
    double farthest = away(best.back());
    for (const std::vector<TFieldPointF>& piece : pieces) {
        if (away(piece.back()) > farthest) {
            farthest = away(piece.back());
            best = piece;
        }
        if (away(piece.front()) > farthest) {
            farthest = away(piece.front());
            best.assign(piece.rbegin(), piece.rend());
        }
    }
    return best;
}

/**
 * The path difference (K + shift + half)·λ in wavelengths, rounded half away from 0, counted in
 * 720ths of a wave so that the halves of sources in phase or in antiphase are exact.
 */
int LineNumber(int k, int phaseOther, int phaseSelected, bool minimum) {
    const long long twice = 720LL * k + 2LL * (phaseOther - phaseSelected) + (minimum ? 360 : 0);
    const long long away = (std::llabs(twice) + 360) / 720;
    return static_cast<int>(twice < 0 ? -away : away);
}

}  // namespace

std::vector<TTheoryLine> PairTheoryLines(const TSource& selected, const TSource& other, int width,
                                         int height, int seenHeight) {
    std::vector<TTheoryLine> lines;
    const double dx = static_cast<double>(other.X) - selected.X;
    const double dy = static_cast<double>(other.Y) - selected.Y;
    const double distance = std::hypot(dx, dy);
    if (distance == 0) {
        return lines;
    }
    const Frame frame{{(selected.X + other.X) / 2.0, (selected.Y + other.Y) / 2.0},
                      dx / distance,
                      dy / distance,
                      -dy / distance,
                      dx / distance,
                      distance / 2};
    const TFieldBox box = FieldBoxOf(width, height);
    const TFieldBox seenBox = FieldBoxOf(width, std::max(seenHeight, 1));
    const double lambda = selected.Len;
    // The model's wave is cos(2π·r/λ − Δφ + ωt), so the two are in phase where
    // 2π·(r_other − r_selected)/λ = Δφ_other − Δφ_selected + 2πK.
    const double shift = (other.Phi - selected.Phi) / 360.0;
    for (const TTheoryKind kind : {TTheoryKind::Maximum, TTheoryKind::Minimum}) {
        const double offset = shift + (kind == TTheoryKind::Minimum ? 0.5 : 0.0);
        const double reach = distance / lambda * (1 + AxisShare);
        const auto lowest = static_cast<int>(std::ceil(-reach - offset));
        const auto highest = static_cast<int>(std::floor(reach - offset));
        for (int k = lowest; k <= highest; ++k) {
            double c = (k + offset) * lambda;
            const bool onAxis = std::abs(std::abs(c) - distance) <= distance * AxisShare;
            if (onAxis) {
                c = std::copysign(distance, c);
            }
            const std::vector<TFieldPointF> curve =
                (c == 0 || onAxis) ? straight(frame, c, box) : hyperbola(frame, c, box);
            TTheoryLine line;
            line.Kind = kind;
            line.K = k;
            line.Number = LineNumber(k, other.Phi, selected.Phi, kind == TTheoryKind::Minimum);
            line.PathDifference = c;
            line.Pieces = ClipPolyline(curve, box);
            if (line.Pieces.empty()) {
                continue;
            }
            const std::vector<std::vector<TFieldPointF>> seen =
                seenHeight < height ? ClipPolyline(curve, seenBox) : line.Pieces;
            line.Label = labelPlace(farthestEnd(seen.empty() ? line.Pieces : seen, frame.Middle));
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

int TheoryPartner(const TSimulationState& state, int wanted) {
    const int sel = state.SelIndex;
    if (sel < 1 || sel > state.SourceCount) {
        return 0;
    }
    const TSource& selected = state.Sources[sel];
    const auto partners = [&](int k) {
        return k >= 1 && k <= state.SourceCount && k != sel && state.Sources[k].Len == selected.Len;
    };
    if (partners(wanted)) {
        return wanted;
    }
    int nearest = 0;
    long long least = 0;
    for (int k = 1; k <= state.SourceCount; ++k) {
        if (!partners(k)) {
            continue;
        }
        const long long dx = static_cast<long long>(state.Sources[k].X) - selected.X;
        const long long dy = static_cast<long long>(state.Sources[k].Y) - selected.Y;
        // One at the selected source's own point has no lines: the last choice.
        const long long away =
            dx == 0 && dy == 0 ? std::numeric_limits<long long>::max() : dx * dx + dy * dy;
        if (nearest == 0 || away < least) {
            nearest = k;
            least = away;
        }
    }
    return nearest;
}

TWallOverPair WallOverPair(const TSimulationState& state, int other) {
    const TWaves waves = WavesOf(state);
    if (!waves.Walled) {
        return TWallOverPair::None;
    }
    if (state.Wall->End != TWallEnd::Absorbing) {
        return TWallOverPair::Reflects;
    }
    for (const int slot : {state.SelIndex, other}) {
        if (slot >= 1 && slot <= state.SourceCount &&
            !waves.InMediumAt(state.Sources[slot].X, state.Sources[slot].Y)) {
            return TWallOverPair::SourceBeyond;
        }
    }
    return TWallOverPair::None;
}

std::vector<TTheoryLine> TheoryLines(const TSimulationState& state, int wanted, int hiddenRows) {
    std::vector<TTheoryLine> lines;
    const int other = TheoryPartner(state, wanted);
    if (other == 0 || WallOverPair(state, other) != TWallOverPair::None) {
        return lines;
    }
    const int sel = state.SelIndex;
    lines = PairTheoryLines(state.Sources[sel], state.Sources[other], state.FieldWidth,
                            state.FieldHeight, state.FieldHeight - std::max(hiddenRows, 0));
    for (TTheoryLine& line : lines) {
        line.Selected = sel;
        line.Other = other;
    }
    return lines;
}

}  // namespace volnaris
