#pragma once

#include <string>

#include "Limits.h"
#include "Scene.h"

namespace volnaris {

// The scene's command-line arguments, read the same way by volnaris-render and by the window's
// benchmark. Each returns "" when the value was taken, else what is allowed, as a phrase that
// completes "expected …".

/** --size WxH: the field. */
std::string ReadSizeArgument(const std::string& value, TScene& scene);

/** --source X,Y,LEN,AMP,PHI[,START[,PULSE]]: one more source. */
std::string ReadSourceArgument(const std::string& value, TScene& scene);

/** --wall X1,Y1,X2,Y2,fixed|free|absorbing: the wall. */
std::string ReadWallArgument(const std::string& value, TScene& scene);

/** --damping P: the slider's position. */
std::string ReadDampingArgument(const std::string& value, TScene& scene);

/** X,Y: a point within the coordinates' range, as --listen takes it. */
std::string ReadPointArgument(const std::string& value, TProbePoint& point);

/** "min..max". */
std::string RangeText(TRange range);

}  // namespace volnaris
