#include "SceneInView.h"

#include <algorithm>
#include <cstdlib>

#include "Limits.h"

namespace volnaris {
namespace {

void Take(std::optional<TExtent>& extent, int x, int y) {
    if (!extent) {
        extent = TExtent{x, y, x, y};
        return;
    }
    extent->Left = std::min(extent->Left, x);
    extent->Top = std::min(extent->Top, y);
    extent->Right = std::max(extent->Right, x);
    extent->Bottom = std::max(extent->Bottom, y);
}

/** Half of a possibly negative even-or-odd number, rounded down. */
int HalfDown(int v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

/**
 * The shift along one side: [lo, hi] of everything and [sourceLo, sourceHi] of the sources, in
 * a side that was `oldSize` and is `size`.
 */
int SideShift(int lo, int hi, int sourceLo, int sourceHi, int oldSize, int size) {
    const bool fits = hi - lo + 1 <= size;
    const bool inside = lo >= 0 && hi < size;
    // Centred to the pixel, as opening a scene or an earlier zoom left it.
    const bool wasCentred = std::abs(lo + hi - (oldSize - 1)) <= 1;
    if (fits && inside && !wasCentred) {
        return 0;
    }
    const int shift =
        fits ? HalfDown(size - 1 - lo - hi) : HalfDown(size - 1 - sourceLo - sourceHi);
    return std::clamp(shift, CoordinateRange.Min - lo, CoordinateRange.Max - hi);
}

}  // namespace

std::optional<TExtent> SourcesExtent(const TScene& scene) {
    std::optional<TExtent> extent;
    for (const TSource& source : scene.Sources) {
        Take(extent, source.X, source.Y);
    }
    return extent;
}

std::optional<TExtent> ExperimentExtent(const TScene& scene) {
    std::optional<TExtent> extent = SourcesExtent(scene);
    for (const std::optional<TSegment>& segment : {scene.ScreenLine, scene.Ruler}) {
        if (segment) {
            Take(extent, segment->X1, segment->Y1);
            Take(extent, segment->X2, segment->Y2);
        }
    }
    return extent;
}

bool InField(const TExtent& extent, int width, int height) {
    return extent.Left >= 0 && extent.Top >= 0 && extent.Right < width && extent.Bottom < height;
}

TViewShift KeepInView(const TScene& scene, int oldWidth, int oldHeight, int width, int height) {
    const std::optional<TExtent> all = ExperimentExtent(scene);
    if (!all) {
        return {};
    }
    // A scene of segments alone is kept in view by them.
    const TExtent sources = SourcesExtent(scene).value_or(*all);
    TViewShift shift;
    shift.Dx = SideShift(all->Left, all->Right, sources.Left, sources.Right, oldWidth, width);
    shift.Dy = SideShift(all->Top, all->Bottom, sources.Top, sources.Bottom, oldHeight, height);
    const auto moved = [&shift](TExtent e) {
        return TExtent{e.Left + shift.Dx, e.Top + shift.Dy, e.Right + shift.Dx,
                       e.Bottom + shift.Dy};
    };
    shift.AllFit = InField(moved(*all), width, height);
    shift.SourcesFit = scene.Sources.empty() || InField(moved(sources), width, height);
    return shift;
}

TScene Shifted(const TScene& scene, int dx, int dy) {
    TScene moved = scene;
    for (TSource& source : moved.Sources) {
        source.X += dx;
        source.Y += dy;
    }
    for (std::optional<TSegment>* segment : {&moved.ScreenLine, &moved.Ruler}) {
        if (*segment) {
            (*segment)->X1 += dx;
            (*segment)->X2 += dx;
            (*segment)->Y1 += dy;
            (*segment)->Y2 += dy;
        }
    }
    return moved;
}

}  // namespace volnaris
