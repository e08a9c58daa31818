#pragma once

#include <string_view>
#include <vector>

namespace volnaris {

/**
 * The threads of this process whose name is `name`, by their kernel thread ids. libpulse names
 * the thread that carries the tone to the sound server so; Qt starts it and keeps it to itself.
 */
std::vector<int> ThreadsNamed(std::string_view name);

/**
 * Puts the calling thread and the sound server's client threads above ordinary work where the
 * system allows it (real-time round robin at its lowest level, else a higher nice level), so that
 * a machine busy with other programs still lets them top the device up in time. Each of them
 * wakes for well under a millisecond every few milliseconds. Returns how many threads it raised.
 */
int RaiseSoundThreads();

}  // namespace volnaris
