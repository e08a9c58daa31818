#pragma once

namespace volnaris::fast {

/**
 * Whether the x87 unit rounds to nearest with 64-bit significands and SSE rounds to nearest:
 * the modes the fast pass's reconstruction of the reference's arithmetic assumes.
 */
bool FloatingPointModesAreDefault();

}  // namespace volnaris::fast
