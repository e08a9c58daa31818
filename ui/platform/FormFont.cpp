/*
 * Picks a font in which captions laid out for Tahoma still fit. FormFont scales the design height
 * to the screen, then takes Tahoma if it can be found or loaded. Otherwise it hands the system
 * font's family to FittedFont, which lowers the size pixel by pixel until the sample caption fits.
 */
#include "FormFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace volnaris::platform {
namespace {

// The widest caption of the window, and how wide Tahoma sets it per pixel of font height.
const QString FitSample = QStringLiteral("Сдвиг фазы - Δφ (0..360°):");
// At 11 pixels of height the sample may take 137 pixels, at 22 pixels 274.
constexpr double TahomaSampleWidthPerPixel = 137.0 / 11.0;
constexpr double SmallestShrink = 0.7;

// Without a screen the scale is 1.0. At 120 dpi it is 1.25, so Scaled(11) rounds 13.75 to 14.
double DesignScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 1.0 : screen->logicalDotsPerInch() / 96.0;
}

// Debian's fonts-wine keeps its Tahoma (with Cyrillic) outside fontconfig's folders.
bool HaveTahoma() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        return true;
    }
    for (const char* path :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}) {
        // addApplicationFont returns -1 for a file it cannot load; the next path is then tried.
        if (QFile::exists(QString::fromLatin1(path)) &&
            QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int Scaled(int designPixels) {
    return static_cast<int>(std::lround(designPixels * DesignScale()));
}

QFont FittedFont(const QString& family, int pixelHeight) {
    QFont font(family);
    const double allowed = TahomaSampleWidthPerPixel * pixelHeight;
    // For 11 pixels the limit is 7.7 rounded up, so sizes 11 down to 8 are tried.
    const int smallest = static_cast<int>(std::ceil(pixelHeight * SmallestShrink));
    for (int size = pixelHeight; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(FitSample) <= allowed) {
            return font;
        }
    }
    // Nothing fitted: legibility wins, and captions may come out wider than allowed.
    font.setPixelSize(smallest);
    return font;
}

QFont FormFont(int pixelHeight96) {
    const int height = Scaled(pixelHeight96);
    if (HaveTahoma()) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(height);
        return font;
    }
    return FittedFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), height);
}

}  // namespace volnaris::platform
