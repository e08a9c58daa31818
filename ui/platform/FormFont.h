#pragma once

#include <QFont>
#include <QString>

namespace volnaris::platform {

/** How many screen pixels a length designed at 96 dpi takes on the primary screen. */
int Scaled(int designPixels);

/**
 * Tahoma at `pixelHeight96` pixels (scaled to the screen) where the system has it or ships it
 * with Wine, else the system's sans-serif font fitted as FittedFont does.
 */
QFont FormFont(int pixelHeight96);

/**
 * `family` at the largest pixel size up to `pixelHeight` at which it sets the window's captions
 * no wider than Tahoma does at `pixelHeight`: the layout is measured for Tahoma.
 */
QFont FittedFont(const QString& family, int pixelHeight);

}  // namespace volnaris::platform
