/*
 * Runs the renderer with --section and --section-csv and checks the table of samples it writes.
 * The command line options and the scene rendered inside the test both come from ThreeSourceScene,
 * so the two sides describe the same picture. readCsv turns a written file into rows, and gridAt
 * looks up the same pixels in the --grid file of that run. Later tests compare two frames with
 * each other, and then the state of the output folder before and after runs that cannot write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FieldRenderer.h"
#include "RenderRun.h"
#include "Scene.h"
#include "TempFolder.h"
#include "ThreeSourceScene.h"
#include "measure/LineSamples.h"

namespace volnaris {
namespace {

using testing::OptionsOf;
using testing::readBytes;
using testing::render;
using testing::RenderedScene;
using testing::RenderRun;
using testing::TempFolder;
using testing::ThreeSourceScene;
using testing::with;

// Spelled from the scene itself rather than typed out, so a change to ThreeSourceScene reaches the
// command line and the in-process rendering together.
const std::vector<std::string> Sources = OptionsOf(ThreeSourceScene());

struct CsvRow {
    double s;
    int x, y, displacement;
    double amplitude;
};

/** The rows of the file, after checking its header; fails the test on a malformed line. */
std::vector<CsvRow> readCsv(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::string line;
    // The header is consumed here, so the loop below meets data lines only.
    std::getline(text, line);
    EXPECT_EQ(line, "s,x,y,displacement,amplitude");
    std::vector<CsvRow> rows;
    while (std::getline(text, line)) {
        // Zeroed first, because a malformed line is reported and its row still pushed; the row
        // count therefore equals the number of data lines.
        CsvRow row{};
        char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        std::istringstream fields(line);
        fields >> row.s >> c1 >> row.x >> c2 >> row.y >> c3 >> row.displacement >> c4 >>
            row.amplitude;
        // The stream state has to be tested before peek: reading the last number usually reaches
        // the end of the line, and peek on such a stream sets the fail bit. The EOF test refuses
        // anything left over after the amplitude.
        EXPECT_TRUE(fields && fields.peek() == EOF && c1 == ',' && c2 == ',' && c3 == ',' &&
                    c4 == ',')
            << line;
        rows.push_back(row);
    }
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    return rows;
}

// Cells are two bytes, low byte first, stored row by row in a grid 240 wide. For (10, 100) the
// offset is (100 * 240 + 10) * 2 = 48020. The shift binds tighter than the or, and at() throws if
// the grid is too short.
std::int16_t gridAt(const std::vector<std::uint8_t>& grid, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 240 + x) * 2;
    return static_cast<std::int16_t>(grid.at(i) | grid.at(i + 1) << 8);
}

// Three sources have to agree on each pixel: the CSV, the grid file of the same run and SampleLine
// on the state rendered in the test.
TEST(SectionCsv, HoldsTheSamplesOfTheFrameTheRunRendersAlongTheLine) {
    const auto state = RenderedScene(ThreeSourceScene());
    struct Case {
        const char* name;
        std::string section;
        TSegment segment;
    };
    // The section text and the segment of a case must name the same points. The line lengths give
    // 221, 200, 200 and 186 rows; the vertical and steep cases run towards smaller y, so a line
    // that is silently turned round is noticed.
    const Case cases[] = {
        {"horizontal", "10,100,230,100", {10, 100, 230, 100}},
        {"vertical", "120,199,120,0", {120, 199, 120, 0}},
        {"diagonal", "0,0,199,199", {0, 0, 199, 199}},
        {"steep", "40,190,70,5", {40, 190, 70, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string csv = folder.path() / "line.csv";
        const std::string grid = folder.path() / "field.grid";
        const RenderRun run =
            render(with(Sources, {"--section", c.section, "--section-csv", csv, "--grid", grid}));
        ASSERT_EQ(run.status, ExitOk) << run.err;
        // The whole output is compared, so asking for a section adds nothing to what the run
        // prints.
        EXPECT_EQ(run.out, "max_amplitude " + std::to_string(state->MaxAmplitude) + "\n");
        const std::vector<CsvRow> rows = readCsv(csv);
        const std::vector<TLineSample> samples = SampleLine(*state, c.segment);
        const std::vector<std::uint8_t> field = readBytes(grid);
        ASSERT_EQ(rows.size(), samples.size());
        // One row for each step along the longer axis, plus the starting point: the steep case
        // spans 30 by 185 pixels, so it has 186 rows.
        ASSERT_EQ(rows.size(),
                  static_cast<std::size_t>(std::max(std::abs(c.segment.X2 - c.segment.X1),
                                                    std::abs(c.segment.Y2 - c.segment.Y1)) +
                                           1));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CsvRow& row = rows[i];
            // Rounding to three decimals moves a number by at most 0.0005, so the text may differ
            // from the computed sample by that much.
            EXPECT_NEAR(row.s, samples[i].S, 0.0005);
            EXPECT_EQ(row.x, samples[i].X);
            EXPECT_EQ(row.y, samples[i].Y);
            EXPECT_EQ(row.displacement, gridAt(field, row.x, row.y)) << row.x << "," << row.y;
            EXPECT_EQ(row.displacement, samples[i].Displacement);
            EXPECT_NEAR(row.amplitude, samples[i].Amplitude, 0.0005);
        }
        // The first row starts at the first point and the last row ends at the second, so the
        // order of the rows follows the direction given.
        EXPECT_EQ(rows.front().x, c.segment.X1);
        EXPECT_EQ(rows.back().y, c.segment.Y2);
    }
}

TEST(SectionCsv, FollowsTheFrameWhileTheAmplitudeStays) {
    TempFolder folder;
    const std::string now = folder.path() / "now.csv";
    const std::string later = folder.path() / "later.csv";
    const std::string map = folder.path() / "map.png";
    const RenderRun first =
        render(with(Sources, {"--section", "0,100,239,100", "--section-csv", now}));
    ASSERT_EQ(first.status, ExitOk) << first.err;
    // Another frame, and the amplitude view for -o: the samples still read the frame.
    TScene laterFrame = ThreeSourceScene();
    laterFrame.Frame = 14;
    const RenderRun run =
        render(with(OptionsOf(laterFrame), {"--section", "0,100,239,100", "--section-csv", later,
                                            "--view", "amplitude", "-o", map}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const std::vector<CsvRow> a = readCsv(now);
    const std::vector<CsvRow> b = readCsv(later);
    ASSERT_EQ(a.size(), b.size());
    int moved = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality works here because both numbers are parsed from text: equal digits give
        // equal doubles.
        EXPECT_EQ(a[i].amplitude, b[i].amplitude);
        moved += a[i].displacement != b[i].displacement ? 1 : 0;
    }
    // A line across the full width has 240 pixels, so more than 200 must differ. A few may show
    // the same displacement in both frames by chance.
    EXPECT_GT(moved, 200);
}

TEST(SectionCsv, JoinsTheRunsAllOrNothingSet) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "a-folder");
    const std::string earlier = folder.path() / "earlier.png";
    testing::writeBytes(earlier, "an earlier picture");
    // Taken after the folder and the earlier picture exist, so a failed run is measured against a
    // folder that already holds something to lose.
    const auto before = testing::snapshot(folder.path());
    const std::string aFolder = (folder.path() / "a-folder").string();
    const std::string missing = (folder.path() / "missing" / "line.csv").string();
    // Two ways for the CSV to fail: its path is an existing folder, or its parent folder does not
    // exist. The picture and the grid of the same run could be written, yet neither may change the
    // folder.
    for (const std::string& target : {aFolder, missing}) {
        const RenderRun run =
            render(with(Sources, {"-o", earlier, "--grid", folder.path() / "g", "--section",
                                  "1,1,50,60", "--section-csv", target}));
        EXPECT_EQ(run.status, ExitWriteFailed) << target;
        EXPECT_NE(run.err.find("\"" + target + "\""), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(testing::snapshot(folder.path()), before) << target;
    }
    // Into a file that stands there, the run replaces it with the rest of the set.
    const std::string csv = folder.path() / "line.csv";
    testing::writeBytes(csv, "old");
    const RenderRun run =
        render(with(Sources, {"-o", earlier, "--section", "1,1,50,60", "--section-csv", csv}));
    ASSERT_EQ(run.status, ExitOk) << run.err;
    // From (1, 1) to (50, 60) the longer axis has 59 steps, hence 60 rows.
    EXPECT_EQ(readCsv(csv).size(), 60u);
    // The placeholder has 18 bytes, fewer than the signature and header chunk of any PNG, so a new
    // picture cannot have that size.
    EXPECT_NE(readBytes(earlier).size(), std::string("an earlier picture").size());
}

}  // namespace
}  // namespace volnaris
