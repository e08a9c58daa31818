#pragma once

#include <QFont>

namespace volnaris::platform {

/** How many screen pixels a length designed at 96 dpi takes on the primary screen. */
int Scaled(int designPixels);

/**
 * Tahoma at `pixelHeight96` pixels (scaled to the screen) where the system has it or ships it
 * with Wine, else the system's sans-serif font at that height.
 */
QFont FormFont(int pixelHeight96);

}  // namespace volnaris::platform
