#pragma once

#include <vector>

#include "Segment.h"

namespace volnaris {

/** The area the field's pixels cover: [−½, Width − ½] × [−½, Height − ½]. */
struct TFieldBox {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

/** The box of a field of width × height pixels. */
TFieldBox FieldBoxOf(int width, int height);

/** The parts of a polyline inside the box, each a polyline of two points or more, in order. */
std::vector<std::vector<TFieldPointF>> ClipPolyline(const std::vector<TFieldPointF>& line,
                                                    const TFieldBox& box);

}  // namespace volnaris
