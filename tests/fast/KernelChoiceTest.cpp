#include <gtest/gtest.h>

#include <string>

#include "KernelChoice.h"

namespace volnaris::fast {
namespace {

// What VOLNARIS_KERNELS may hold, and what the fast pass then runs: a named set only where
// this processor runs it; anything else falls back to the widest and says so, escaped.
TEST(KernelChoice, NamesPickTheirSetOrFallBackWithAComplaint) {
    const std::string widest = WidestKernels().name;
    struct Case {
        const char* value;
        std::string expected;  ///< the set's name
        bool complains;
        std::string complaintHas;
    };
    const Case cases[] = {
        {nullptr, widest, false, ""},
        {"", widest, false, ""},
        {"sse2", "sse2", false, ""},
        {"avx2", CpuHasAvx2Fma() ? "avx2" : widest, !CpuHasAvx2Fma(),
         CpuHasAvx2Fma() ? "" : "does not run"},
        {"avx512", CpuHasAvx512() ? "avx512" : widest, !CpuHasAvx512(),
         CpuHasAvx512() ? "" : "does not run"},
        {"SSE2", widest, true, "VOLNARIS_KERNELS=SSE2: unknown kernels"},
        {"sse2 ", widest, true, "unknown"},
        {"neon", widest, true, "; using " + widest},
        {"a\nb\x1b", widest, true, "VOLNARIS_KERNELS=a\\x0ab\\x1b:"},
    };
    for (const Case& c : cases) {
        std::string complaint = "left over";
        const KernelSet& set = KernelsNamed(c.value, complaint);
        const std::string value = c.value != nullptr ? c.value : "(unset)";
        EXPECT_EQ(set.name, c.expected) << value;
        EXPECT_EQ(!complaint.empty(), c.complains) << value << ": " << complaint;
        EXPECT_NE(complaint.find(c.complaintHas), std::string::npos) << value << ": " << complaint;
    }
}

// A long value is cut short: a stray variable cannot flood the terminal.
TEST(KernelChoice, LongValueIsCutShort) {
    std::string complaint;
    KernelsNamed(std::string(5000, 'x').c_str(), complaint);
    EXPECT_LT(complaint.size(), 200u);
    EXPECT_NE(complaint.find("x..."), std::string::npos) << complaint;
}

}  // namespace
}  // namespace volnaris::fast
