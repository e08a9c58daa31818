#pragma once

#include <span>
#include <string>

#include "measure/LineSamples.h"

namespace volnaris {

/**
 * The samples of a screen line as CSV: the header "s,x,y,displacement,amplitude", then one line
 * per sample; s and the amplitude with three decimals, the rest as integers.
 */
std::string SectionCsv(std::span<const TLineSample> samples);

}  // namespace volnaris
