#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KernelChoice.h"

namespace volnaris::fast {

// __builtin_cpu_init is idempotent; calling it keeps the checks valid even from static
// initialisers that run before libgcc's own.
bool CpuHasAvx2Fma() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool CpuHasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

const KernelSet& WidestKernels() {
    if (CpuHasAvx512()) {
        return Avx512Kernels();
    }
    return CpuHasAvx2Fma() ? Avx2Kernels() : Sse2Kernels();
}

const KernelSet& KernelsNamed(const char* name, std::string& complaint) {
    complaint.clear();
    const KernelSet& widest = WidestKernels();
    if (name == nullptr || *name == '\0') {
        return widest;
    }
    const std::string_view asked(name);
    if (asked == "sse2") {
        return Sse2Kernels();
    }
    if (asked == "avx2" && CpuHasAvx2Fma()) {
        return Avx2Kernels();
    }
    if (asked == "avx512" && CpuHasAvx512()) {
        return Avx512Kernels();
    }
    // The value comes from whoever set the variable: shown escaped and cut short.
    std::string shown;
    for (std::size_t i = 0; i < asked.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(asked[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    if (asked.size() > 40) {
        shown += "...";
    }
    const bool known = asked == "avx2" || asked == "avx512";
    complaint = "VOLNARIS_KERNELS=" + shown +
                (known ? ": this processor does not run these kernels"
                       : ": unknown kernels (sse2, avx2 or avx512)") +
                "; using " + widest.name;
    return widest;
}

const KernelSet& BestKernels() {
    // Read once: the choice holds for the whole run, and its complaint is said once.
    static const KernelSet& chosen = []() -> const KernelSet& {
        std::string complaint;
        const KernelSet& set = KernelsNamed(std::getenv("VOLNARIS_KERNELS"), complaint);
        if (!complaint.empty()) {
            std::fprintf(stderr, "%s\n", complaint.c_str());
        }
        return set;
    }();
    return chosen;
}

}  // namespace volnaris::fast
