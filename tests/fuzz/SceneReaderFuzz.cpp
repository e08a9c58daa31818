// libFuzzer entry: any bytes as a scene file. The reader must answer with a scene or a refusal,
// never crash, throw or recurse, and a refusal must stay a short line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "SceneReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto broken = volnaris::BrokenReaderPromise(text)) {
        std::fprintf(stderr, "the scene reader broke its promise: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
