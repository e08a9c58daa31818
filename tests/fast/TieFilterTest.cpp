/*
 * Tests how the fast pass decides which pixels it may round itself and which go to the exact
 * evaluation, and when a whole frame is left to the reference. The first tests feed sums and error
 * margins straight to each kernel set's settle step and compare with gridValue and grayValue.
 * Later ones render scenes and read the statistics, since a filter that is right but too timid
 * would only show as many exact pixels. The planning tests set odd phases, normalisations or
 * processor modes and expect PlanFrame to refuse or to stay exact.
 */
#include <fpu_control.h>
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "FastSceneCheck.h"
#include "FieldMath.h"
#include "FieldRenderer.h"
#include "FloatingPointModes.h"
#include "FramePlanner.h"
#include "SourceTable.h"

namespace volnaris::fast::testing {
namespace {

// A plan for the settling step alone: MaxAmplitude 255 makes gray = sum / 2 + 127.5.
FramePlan settlingPlan() {
    FramePlan plan;
    plan.grayScale = 127.5 / 255;
    // Allowance for the rounding made in forming the gray level, apart from the margin of the sum.
    // With it 20 + 2^-45, gray 137.5 + 2^-46, counts as a tie, while 20 + 2^-30, gray 137.5 +
    // 2^-31, does not.
    plan.grayRoundingMargin = 0x1p-40;
    return plan;
}

struct Settled {
    std::vector<std::uint8_t> gray;
    std::vector<std::int16_t> grid;
    std::set<int> unsettled;
};

// Runs one kernel set's settle step over a row of made-up sums. The margins must be as many as the
// sums, because only the sums give the length.
Settled settle(const KernelSet& kernels, const FramePlan& plan, const std::vector<double>& sums,
               const std::vector<double>& margins) {
    const int n = static_cast<int>(sums.size());
    Settled out{std::vector<std::uint8_t>(sums.size()), std::vector<std::int16_t>(sums.size()), {}};
    // Room for every pixel, as a whole row may be left unsettled. Only the first count entries are
    // filled with column numbers; the rest must not be read.
    std::vector<std::int32_t> columns(sums.size());
    const RowTarget target{out.gray.data(), out.grid.data(), columns.data()};
    const int count = kernels.settle(plan, sums.data(), margins.data(), n, target);
    out.unsettled.insert(columns.begin(), columns.begin() + count);
    return out;
}

// Whether the reference's outputs could differ anywhere within ±margin of the sum.
bool straddlesATie(double sum, double margin) {
    // Comparing the two ends is enough while the margin is tiny beside the spacing of ties. For
    // 3.5 + 5e-7 and a margin of 1e-6 the ends are 3.4999995 and 3.5000015, which round to 3 and
    // 4.
    if (gridValue(sum - margin) != gridValue(sum + margin)) {
        return true;
    }
    // Gray has ties of its own: 20 ± 1e-6 keeps grid value 20, but its gray runs from 137.4999995
    // to 137.5000005.
    return grayValue(sum - margin, 255) != grayValue(sum + margin, 255);
}

TEST(TieFilter, LeavesTiesUnsettledAndSettlesTheRestExactly) {
    const double margin = 1e-6;
    const FramePlan plan = settlingPlan();
    struct Case {
        double sum;
        bool unsettled;
        // Has to equal margin above, because the rows at ± margin / 2 and ± 3 * margin are placed
        // relative to it.
        double sumMargin = 1e-6;
    };
    // The wrapping row in numbers: 40000.2 rounds to 40000, stored as 40000 - 65536 = -25536, and
    // its gray 20127.6 rounds to 20128, whose low 8 bits are 160.
    const Case cases[] = {
        {3.5, true},               // grid tie
        {3.5 + margin / 2, true},  // within the margin of a grid tie
        {3.5 - margin / 2, true},
        {-2.5, true},
        {3.5 + 3 * margin, false},
        {3.5 - 3 * margin, false},
        {20, true},    // gray 137.5: a gray tie on an integral sum
        {-254, true},  // gray 0.5
        {21, false},   // gray 138
        {0.25, false},
        {-32750.3, false},
        {40000.2, false},  // grid wraps to its low 16 bits, gray to its low 8
        // Without any margin of the sum, forming the gray level may still err by its rounding:
        // gray 137.5 ± 2^-46 lies within it.
        {20 + 0x1p-45, true, 0},
        {20 - 0x1p-45, true, 0},
        {-254 + 0x1p-45, true, 0},
        {20 + 0x1p-30, false, 0},
        {21 + 0x1p-45, false, 0},
    };
    for (const KernelSet* kernels : availableKernelSets()) {
        std::vector<double> sums;
        std::vector<double> margins;
        for (const Case& c : cases) {
            sums.push_back(c.sum);
            margins.push_back(c.sumMargin);
        }
        const Settled out = settle(*kernels, plan, sums, margins);
        for (std::size_t i = 0; i < sums.size(); ++i) {
            SCOPED_TRACE(std::string(kernels->name) + " sum " + std::to_string(sums[i]));
            // Sums are pushed in table order, so a column number is also the index of its case.
            // What settle wrote for an unsettled column is not checked.
            EXPECT_EQ(out.unsettled.count(static_cast<int>(i)) == 1, cases[i].unsettled);
            if (!cases[i].unsettled) {
                EXPECT_EQ(out.grid[i], gridValue(sums[i]));
                EXPECT_EQ(out.gray[i], grayValue(sums[i], 255));
            }
        }
    }
}

TEST(TieFilter, NeverSettlesAPixelWhoseReferenceOutputIsInDoubt) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anywhere(-40000, 40000);
    std::uniform_int_distribution<int> integer(-40000, 40000);
    std::uniform_real_distribution<double> nudge(-3e-6, 3e-6);
    const double margin = 1e-6;
    const FramePlan plan = settlingPlan();
    std::vector<double> sums;
    for (int i = 0; i < 30000; ++i) {
        // A third of the sums fall anywhere, a third next to grid ties at k + 0.5, and a third
        // next to gray ties, since an even sum 2k has gray k + 127.5.
        switch (i % 3) {
            case 0:
                sums.push_back(anywhere(random));
                break;
            case 1:
                sums.push_back(integer(random) + 0.5 + nudge(random));
                break;
            default:
                sums.push_back(2.0 * integer(random) + nudge(random));
                break;  // gray ties
        }
    }
    for (const KernelSet* kernels : availableKernelSets()) {
        const Settled out = settle(*kernels, plan, sums, std::vector<double>(sums.size(), margin));
        int settledNearTies = 0;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            if (straddlesATie(sums[i], margin)) {
                // The demand is one-sided: a doubtful pixel must be left over, but a clear one may
                // be left over too. Only the count below limits that.
                ASSERT_EQ(out.unsettled.count(static_cast<int>(i)), 1u)
                    << kernels->name << " settled " << sums[i];
            } else if (out.unsettled.count(static_cast<int>(i)) == 0) {
                ASSERT_EQ(out.grid[i], gridValue(sums[i])) << kernels->name << " " << sums[i];
                ASSERT_EQ(out.gray[i], grayValue(sums[i], 255)) << kernels->name << " " << sums[i];
                settledNearTies += i % 3 != 0;
            }
        }
        // The filter must not give up on everything near a tie: most nudges are wider than it.
        EXPECT_GT(settledNearTies, 10000) << kernels->name;
    }
}

TEST(TieFilter, AFrameOfGrayTiesGoesWholeToTheExactEvaluation) {
    // Sources of amplitude 0 sum to exactly 0 everywhere: gray 127.5, a tie at every pixel.
    auto scene = makeScene(37, 23, {MakeSource(5, 5, 12, 0, 0), MakeSource(30, 20, 7, 0, 90)});
    // Each kernel set renders into its own copy, so no set can pass on the strength of pixels
    // written by the one before.
    for (const KernelSet* kernels : availableKernelSets()) {
        auto fast = std::make_unique<TSimulationState>(*scene);
        const FastRenderStats stats = RenderFieldFast(*fast, {kernels, 0});
        EXPECT_FALSE(stats.wholeFrameReference);
        EXPECT_EQ(stats.exactPixels, 37 * 23) << kernels->name;
    }
    EXPECT_EQ(compareWithReference(*scene), "");
}

TEST(TieFilter, DecidesMidGrayForSumsFarBelowWhatDoublesResolveAt127_5) {
    // Deeply damped waves sum to almost nothing: the reference turns 127.5 + t into 128 unless
    // t < −2^-58 (with MaxAmplitude 255, t = sum / 2, so the edge lies at sum = −2^-57).
    const FramePlan plan = settlingPlan();
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> binade(-1070, -40);
    std::uniform_real_distribution<double> nudge(-0x1p-100, 0x1p-100);
    // The edge and its close neighbours are listed by hand. At 2^-57 the margin below is about
    // 2^-87, so the edge itself is in doubt while the sums 2^-80 to either side are clear of it.
    std::vector<double> sums{0.0,     -0.0,     0x1p-1074,          -0x1p-1074,         1e-300,
                             -1e-300, -0x1p-57, -0x1p-57 - 0x1p-80, -0x1p-57 + 0x1p-80, 0x1p-57,
                             -0x1p-56};
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::ldexp(1.0 + (i % 97) / 97.0, binade(random));
        sums.push_back(i % 2 == 0 ? magnitude : -magnitude);
        // These land within 2^-100 of the edge, far inside the margin of about 2^-87, so all of
        // them must stay unsettled.
        sums.push_back(-0x1p-57 + nudge(random));
    }
    std::vector<double> margins;
    for (const double sum : sums) {
        // The relative part shrinks with the sum; the fixed 2^-1000 keeps the margin of a zero sum
        // above zero.
        margins.push_back(std::fabs(sum) * 0x1p-30 + 0x1p-1000);
    }
    for (const KernelSet* kernels : availableKernelSets()) {
        const Settled out = settle(*kernels, plan, sums, margins);
        for (std::size_t i = 0; i < sums.size(); ++i) {
            if (straddlesATie(sums[i], margins[i])) {
                ASSERT_EQ(out.unsettled.count(static_cast<int>(i)), 1u)
                    << kernels->name << " settled " << sums[i];
            } else {
                // Stricter than the random test above: here a clear sum must be settled, because
                // otherwise deeply damped frames would go to the exact evaluation pixel by pixel.
                ASSERT_EQ(out.unsettled.count(static_cast<int>(i)), 0u)
                    << kernels->name << " left " << sums[i] << " to the exact evaluation";
                ASSERT_EQ(out.grid[i], gridValue(sums[i])) << kernels->name << " " << sums[i];
                ASSERT_EQ(out.gray[i], grayValue(sums[i], 255)) << kernels->name << " " << sums[i];
            }
        }
    }
}

struct FewExactCase {
    const char* name;
    int width;
    int height;
    std::vector<TSource> sources;
    int dampingPosition;
    // Last and defaulted, so that scenes without a wall can leave it out.
    std::optional<TWall> wall = std::nullopt;
};

void PrintTo(const FewExactCase& c, std::ostream* os) {
    *os << c.name;
}

// For the 256 by 128 scenes that use it, the nearest of these sources is still more than 13200
// pixels from the field. It must be defined before kFewExactCases, which copies it.
const std::vector<TSource> kReadmeFar = {
    MakeSource(-9999, -9999, 12, 10, 0), MakeSource(9999, -9999, 16, 8, 90),
    MakeSource(-9999, 9999, 20, 10, 180), MakeSource(9999, 9999, 7, 6, 45),
    MakeSource(9990, -9000, 30, 9, 360)};

// Where every wave is damped to almost nothing the sums sit next to mid-gray: the filter must
// still settle them, or whole frames fall to the exact evaluation.
const FewExactCase kFewExactCases[] = {
    {"Ordinary",
     200,
     150,
     {MakeSource(20, 30, 12, 10, 0), MakeSource(180, 20, 7, 3, 45), MakeSource(100, 75, 16, 10, 90),
      MakeSource(-9999, 9999, 25, 6, 180)},
     10},
    {"FarOutsideDamping8", 256, 128, kReadmeFar, 8},
    {"FarOutsideDamping20", 256, 128, kReadmeFar, 20},
    {"CornerSourceDamping20", 400, 300, {MakeSource(0, 0, 12, 10, 0)}, 20},
    {"SourceFarLeftDamping20", 334, 256, {MakeSource(-1000, 128, 12, 10, 0)}, 20},
    // A fixed end's line and the columns beyond a wall across the rows are at rest by definition.
    {"FixedWallAlongARow",
     256,
     128,
     {MakeSource(60, 40, 12, 10, 0), MakeSource(200, 70, 16, 7, 90)},
     0,
     TWall{{0, 100, 1, 100}, TWallEnd::Fixed}},
    {"FixedWallAcrossTheRows",
     256,
     128,
     {MakeSource(60, 40, 12, 10, 0), MakeSource(150, 70, 16, 7, 90)},
     0,
     TWall{{203, 0, 203, 1}, TWallEnd::Fixed}},
    {"FreeWallAtAnAngleDamped",
     256,
     128,
     {MakeSource(60, 40, 12, 10, 0), MakeSource(150, 70, 16, 7, 90)},
     6,
     TWall{{0, 120, 255, 20}, TWallEnd::Free}},
};

class FewExact : public ::testing::TestWithParam<FewExactCase> {};

TEST_P(FewExact, SendsFewPixelsToTheExactEvaluation) {
    const FewExactCase& c = GetParam();
    auto scene = makeScene(c.width, c.height, c.sources, c.dampingPosition);
    SetWall(*scene, c.wall);
    for (const KernelSet* kernels : availableKernelSets()) {
        auto fast = std::make_unique<TSimulationState>(*scene);
        const FastRenderStats stats = RenderFieldFast(*fast, {kernels, 0});
        EXPECT_FALSE(stats.wholeFrameReference);
        // A few sums may fall near a tie by chance, so the limit is not zero; 10 is a tiny share
        // of the 32768 pixels in a 256 by 128 field.
        EXPECT_LE(stats.exactPixels, 10) << kernels->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FewExact, ::testing::ValuesIn(kFewExactCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FramePlanning, HandsFramesItCannotReproduceToTheReference) {
    struct Case {
        const char* name;
        long double phase;
        int maxAmplitude;
    };
    const Case cases[] = {
        {"phase near zero spans many binades", 3.0L, 0},
        {"phase zero", 0.0L, 0},
        {"negative phase", -PhaseStart, 0},
        {"stale normalisation below 1", PhaseStart, -5},
    };
    for (const Case& c : cases) {
        auto scene = makeScene(40, 30, {MakeSource(20, 15, 12, 10, 0), MakeSource(0, 0, 9, 5, 30)});
        scene->Phase = c.phase;
        // A 0 in the table means that the value set by makeScene is kept.
        if (c.maxAmplitude != 0) {
            scene->MaxAmplitude = c.maxAmplitude;
        }
        EXPECT_FALSE(PlanFrame(*scene).has_value()) << c.name;
        auto fast = std::make_unique<TSimulationState>(*scene);
        EXPECT_TRUE(RenderFieldFast(*fast).wholeFrameReference) << c.name;
        // The tests that expect a refused plan pass false here; those that expect a planned frame
        // keep the default.
        EXPECT_EQ(compareWithReference(*scene, false), "") << c.name;
    }
}

// Switches the calling thread's x87 control word and SSE control register for its lifetime.
class FloatingPointModes {
public:
    // Both old values are read before either is changed, so the destructor can put them back. Two
    // registers are involved because x86-64 code does long double arithmetic on the x87 unit and
    // double arithmetic in SSE.
    FloatingPointModes(fpu_control_t x87, unsigned sse) {
        _FPU_GETCW(savedX87_);
        savedSse_ = _mm_getcsr();
        _FPU_SETCW(x87);
        _mm_setcsr(sse);
    }
    ~FloatingPointModes() {
        _FPU_SETCW(savedX87_);
        _mm_setcsr(savedSse_);
    }
    // A copy would restore the saved modes a second time, at the end of its own lifetime.
    FloatingPointModes(const FloatingPointModes&) = delete;
    FloatingPointModes& operator=(const FloatingPointModes&) = delete;

private:
    fpu_control_t savedX87_ = 0;
    unsigned savedSse_ = 0;
};

TEST(FramePlanning, LeavesFramesInOtherFloatingPointModesToTheReference) {
    // The cases change single fields of the current modes, so they mean nothing unless the thread
    // starts from the defaults.
    ASSERT_TRUE(FloatingPointModesAreDefault());
    auto scene =
        makeScene(50, 40, {MakeSource(25, 20, 12, 10, 0), MakeSource(-300, 7, 9, 5, 30)}, 10);
    fpu_control_t x87 = 0;
    _FPU_GETCW(x87);
    const unsigned sse = _mm_getcsr();
    struct Case {
        const char* name;
        fpu_control_t x87;
        unsigned sse;
    };
    // The bits to clear must cover the whole field, or old bits would mix with the new.
    // _FPU_EXTENDED and _FPU_RC_ZERO have both bits of their fields set and so serve as masks
    // here.
    auto withBits = [x87](unsigned clear, unsigned set) {
        return static_cast<fpu_control_t>((x87 & ~clear) | set);
    };
    const Case cases[] = {
        {"x87 with double significands", withBits(_FPU_EXTENDED, _FPU_DOUBLE), sse},
        {"x87 rounding up", withBits(_FPU_RC_ZERO, _FPU_RC_UP), sse},
        {"SSE rounding down", x87, (sse & ~_MM_ROUND_MASK) | _MM_ROUND_DOWN},
    };
    for (const Case& c : cases) {
        // Needs a name: an unnamed temporary would restore the modes at the end of this line. As a
        // local of the loop body it holds them through the checks and resets them before the next
        // case.
        const FloatingPointModes modes(c.x87, c.sse);
        EXPECT_FALSE(FloatingPointModesAreDefault()) << c.name;
        EXPECT_FALSE(PlanFrame(*scene).has_value()) << c.name;
        EXPECT_EQ(compareWithReference(*scene, false), "") << c.name;
    }
    // Confirms that the last case's destructor ran and restored both registers, so later tests
    // start from the defaults.
    EXPECT_TRUE(FloatingPointModesAreDefault());
}

TEST(FramePlanning, KeepsAStaleButPositiveNormalisation) {
    // MaxAmplitude not recounted after an edit: the picture wraps more, but stays exact.
    auto scene = makeScene(60, 40, {MakeSource(30, 20, 12, 10, 0), MakeSource(5, 5, 20, 10, 0)});
    // The amplitudes add up to 20, so a sum of 20 would give gray 20 * 127.5 / 7 + 127.5, about
    // 491.8, which wraps to 236. Unlike the -5 above, a positive value must still be planned.
    scene->MaxAmplitude = 7;
    EXPECT_EQ(compareWithReference(*scene), "");
}

}  // namespace
}  // namespace volnaris::fast::testing
