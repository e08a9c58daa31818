/*
 * Drives a GIF writer through its whole life: open with a size and a delay, add frames, then
 * commit, discard or simply go out of scope. The pixels come from one synthetic image, passed in
 * as a view of its top left corner. What reaches the disk is then judged from outside the writer:
 * by decoding the file, by comparing file sizes, or by a snapshot of the whole temporary folder,
 * where a stray file would show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GifReadBack.h"
#include "GifWriter.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::readGif;
using testing::TempFolder;

/** Two different 256 × 3 frames between them holding every gray level in several places. */
GrayImage levelsFrame(int shift) {
    // Wider than the frame, so that rows are read at their stride, not their width.
    GrayImage image(300, 3);
    // The 44 columns right of the frame keep 77, so a row read too far or at the wrong stride
    // brings in pixels that the comparison catches.
    image.fill(77);
    for (int x = 0; x < 256; ++x) {
        image.setPixel(x, 0, static_cast<std::uint8_t>(x + shift));
        image.setPixel(x, 1, static_cast<std::uint8_t>(255 - x));
        // The cast wraps modulo 256, and as 7 is odd, x * 7 still meets every level once: x = 37
        // gives 259, stored as 3.
        image.setPixel(x, 2, static_cast<std::uint8_t>(x * 7 + shift));
    }
    return image;
}

// Joins the rows without the stride's padding, the order in which a decoded frame lists its
// indices.
std::vector<std::uint8_t> topLeftPixels(const GrayImage& image, int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        pixels.insert(pixels.end(), image.row(y), image.row(y) + width);
    }
    return pixels;
}

TEST(GifWriter, KeepsEveryGrayLevelLoopsForeverAndDelaysEachFrame) {
    TempFolder folder;
    const std::string path = folder.path() / "levels.gif";
    const GrayImage first = levelsFrame(0);
    const GrayImage second = levelsFrame(101);
    GifWriter writer;
    ASSERT_TRUE(writer.open(path, 256, 3, 7).ok);
    ASSERT_TRUE(writer.addFrame(GrayView::topLeft(first, 256, 3)).ok);
    ASSERT_TRUE(writer.addFrame(GrayView::topLeft(second, 256, 3)).ok);
    // The first image again after a different one: each frame must carry its own pixels, whatever
    // was added before it.
    ASSERT_TRUE(writer.addFrame(GrayView::topLeft(first, 256, 3)).ok);
    EXPECT_EQ(writer.frameCount(), 3);
    const WriteResult committed = writer.commit();
    ASSERT_TRUE(committed.ok) << committed.message();
    EXPECT_FALSE(writer.isOpen());

    const testing::GifReadBack gif = readGif(path);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.version, "GIF89a");
    EXPECT_EQ(gif.width, 256);
    EXPECT_EQ(gif.height, 3);
    ASSERT_EQ(gif.palette.size(), 256u);
    for (int v = 0; v < 256; ++v) {
        // Entry v is gray v, so a pixel's index is its level; the comparison of indices with
        // pixels below relies on this.
        EXPECT_EQ(gif.palette[static_cast<std::size_t>(v)], (std::array<int, 3>{v, v, v}));
    }
    // In the looping extension a count of 0 means repeat without end. The extension must appear
    // once for the file, not once per frame.
    EXPECT_EQ(gif.loopCount, 0);
    EXPECT_EQ(gif.applicationExtensions, 1);
    ASSERT_EQ(gif.frames.size(), 3u);
    const GrayImage* sources[] = {&first, &second, &first};
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        const testing::GifFrame& frame = gif.frames[i];
        EXPECT_EQ(frame.delay, 7) << "frame " << i;
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.top, 0);
        EXPECT_EQ(frame.width, 256);
        EXPECT_EQ(frame.height, 3);
        EXPECT_FALSE(frame.interlaced);
        EXPECT_FALSE(frame.ownPalette);
        EXPECT_EQ(frame.indices, topLeftPixels(*sources[i], 256, 3)) << "frame " << i;
    }
}

TEST(GifWriter, AnythingShortOfACommitLeavesTheEarlierFileAndNoTemporary) {
    const GrayImage frame = levelsFrame(0);
    // One way to end a writer already opened at 256 × 3; the result that run returns must be ok
    // exactly when fails is false.
    struct Ending {
        std::function<WriteResult(GifWriter&)> run;
        bool fails;
    };
    const Ending endings[] = {
        {[&](GifWriter& w) { return w.addFrame(GrayView::topLeft(frame, 256, 3)); }, false},
        {[&](GifWriter& w) { return w.addFrame(GrayView::topLeft(frame, 255, 3)); }, true},
        {[&](GifWriter& w) { return w.addFrame(GrayView::topLeft(frame, 256, 2)); }, true},
        {[&](GifWriter& w) { return w.commit(); }, true},  // no frames
        {[&](GifWriter& w) {
             EXPECT_TRUE(w.addFrame(GrayView::topLeft(frame, 256, 3)).ok);
             w.discard();
             return WriteResult{};
         },
         false},
    };
    int n = 0;
    for (const Ending& ending : endings) {
        SCOPED_TRACE("ending " + std::to_string(n++));
        TempFolder folder;
        const std::string path = folder.path() / "kept.gif";
        testing::writeBytes(path, "an earlier animation");
        {
            GifWriter writer;
            ASSERT_TRUE(writer.open(path, 256, 3, 4).ok);
            const WriteResult result = ending.run(writer);
            EXPECT_EQ(result.ok, !ending.fails);
            if (ending.fails) {
                EXPECT_NE(result.message().find("\"" + path + "\""), std::string::npos)
                    << result.message();
                // A refused frame or an empty commit closes the writer by itself, with no call to
                // discard.
                EXPECT_FALSE(writer.isOpen());
            }
            // Whatever is left open is abandoned when the writer goes.
        }
        // The map is compared whole, so both a changed kept.gif and a second file left beside it
        // fail.
        EXPECT_EQ(testing::snapshot(folder.path()),
                  (std::map<std::string, std::string>{{"kept.gif", "an earlier animation"}}));
    }
}

// The free-space check multiplies this by the frame count, so it must be what a frame costs.
TEST(GifWriter, CountsTheBytesAFrameAddsWithoutWriting) {
    TempFolder folder;
    const GrayImage frame = levelsFrame(0);
    const GrayView view = GrayView::topLeft(frame, 256, 3);
    const std::uint64_t perFrame = EncodedGifFrameSize(view);
    // The bound is 384 bytes, half a byte for each of the 768 pixels.
    ASSERT_GT(perFrame, 256u * 3u / 2);  // gray levels in no order hardly compress
    std::uint64_t sizes[2] = {};
    for (const int count : {1, 4}) {
        const std::string path = folder.path() / (count == 1 ? "one.gif" : "four.gif");
        GifWriter writer;
        ASSERT_TRUE(writer.open(path, 256, 3, 4).ok);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(writer.addFrame(view).ok);
        }
        ASSERT_TRUE(writer.commit().ok);
        sizes[count == 1 ? 0 : 1] = std::filesystem::file_size(path);
    }
    // Header, palette, loop block and trailer are the same in both files and cancel out, leaving
    // the 4 − 1 = 3 extra frames.
    EXPECT_EQ(sizes[1] - sizes[0], 3 * perFrame);
    EXPECT_TRUE(testing::snapshot(folder.path()).size() == 2);
}

TEST(GifWriter, RefusesSizesAndDelaysAGifCannotHold) {
    TempFolder folder;
    const std::string path = folder.path() / "x.gif";
    // Width, height, delay. GIF keeps each in an unsigned 16-bit field, so 65535 is the largest
    // and 65536 no longer fits.
    const int cases[][3] = {{0, 5, 4}, {5, 0, 4}, {65536, 5, 4}, {5, 5, -1}, {5, 5, 65536}};
    for (const auto& c : cases) {
        GifWriter writer;
        const WriteResult opened = writer.open(path, c[0], c[1], c[2]);
        EXPECT_FALSE(opened.ok) << c[0] << "x" << c[1] << " delay " << c[2];
        EXPECT_FALSE(writer.isOpen());
    }
    // A refused open must not leave even an empty file behind.
    EXPECT_TRUE(testing::snapshot(folder.path()).empty());
}

}  // namespace
}  // namespace volnaris
