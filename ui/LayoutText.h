#pragma once

#include <QRect>
#include <QString>
#include <string_view>

#include "MainFormLayout.h"
#include "platform/FormFont.h"

namespace volnaris {

/** A UTF-8 text of the layout data as a Qt string. */
inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/** Design bounds at 96 dpi on this screen. */
inline QRect ScaledBounds(const TBounds& b) {
    using platform::Scaled;
    return {Scaled(b.Left), Scaled(b.Top), Scaled(b.Width), Scaled(b.Height)};
}

}  // namespace volnaris
