#include "FormFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace volnaris::platform {
namespace {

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

QFont FormFont(int pixelHeight96) {
    QFont font = HaveTahoma() ? QFont(QStringLiteral("Tahoma"))
                              : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(Scaled(pixelHeight96));
    return font;
}

}  // namespace volnaris::platform
