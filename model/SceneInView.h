#pragma once

#include <optional>

#include "Scene.h"

namespace volnaris {

/** The smallest box of field pixels holding some of a scene's points, ends included. */
struct TExtent {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    bool operator==(const TExtent&) const = default;
};

/** The box of the scene's sources, screen line and ruler; nothing for an empty scene. */
std::optional<TExtent> ExperimentExtent(const TScene& scene);
/** The box of the sources alone. */
std::optional<TExtent> SourcesExtent(const TScene& scene);

/** Whether `extent` lies in a field of `width` × `height` pixels. */
bool InField(const TExtent& extent, int width, int height);

/** How a scene moves when its field changes size, and what of it the new field shows. */
struct TViewShift {
    int Dx = 0;
    int Dy = 0;
    bool SourcesFit = true;  ///< every source lies in the new field
    bool AllFit = true;      ///< the screen line and the ruler too
};

/**
 * The move that keeps the scene in view when its field of `oldWidth` × `oldHeight` becomes
 * `width` × `height` (a zoom). Along each side the scene stays where it is when it still lies
 * in the field and was not centred in the old one; otherwise it is centred, all of it when it
 * fits, else its sources. The coordinates stay in their range.
 */
TViewShift KeepInView(const TScene& scene, int oldWidth, int oldHeight, int width, int height);

/** The scene with every source and both segments' ends moved by (dx, dy). */
TScene Shifted(const TScene& scene, int dx, int dy);

}  // namespace volnaris
