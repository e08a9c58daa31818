#include "PngWriter.h"

#include <gtest/gtest.h>

#include <random>

#include "PngReader.h"
#include "TempFolder.h"

namespace volnaris {
namespace {

using testing::DecodedPng;
using testing::readGrayPng;

void fillRandom(std::uint8_t* row, int width, std::mt19937& random) {
    for (int x = 0; x < width; ++x) {
        row[x] = static_cast<std::uint8_t>(random());
    }
}

DecodedPng encodeAndRead(const GrayView& view) {
    const PngEncoding png = EncodePng(view);
    EXPECT_TRUE(png.ok) << png.error;
    EXPECT_TRUE(png.error.empty());
    return readGrayPng(png.bytes);
}

void expectPixelsEqual(const DecodedPng& png, const GrayView& view) {
    ASSERT_EQ(png.width, static_cast<std::uint32_t>(view.width));
    ASSERT_EQ(png.height, static_cast<std::uint32_t>(view.height));
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            ASSERT_EQ(png.pixels[static_cast<std::size_t>(y) * view.width + x],
                      view.pixels[y * view.stride + x])
                << "at (" << x << ", " << y << ")";
        }
    }
}

// Row 0 holds every gray level; then each filter type gets a row it predicts exactly,
// after a random row, so the encoder has to produce all five kinds of filtered data.
TEST(PngWriter, RoundTripsEveryGrayLevelThroughAllFiveFilters) {
    constexpr int kWidth = 256;
    GrayImage image(kWidth, 1 + 5 * 2 + 3);
    std::mt19937 random(12345);
    for (int x = 0; x < kWidth; ++x) {
        image.setPixel(x, 0, static_cast<std::uint8_t>(x));
    }
    const std::vector<std::uint8_t> constantResidue(kWidth, 7);
    for (int filter = 0; filter < 5; ++filter) {
        const int y = 1 + 2 * filter;
        fillRandom(image.row(y), kWidth, random);
        testing::unfilterRow(filter, constantResidue.data(), image.row(y), kWidth,
                             image.row(y + 1));
    }
    for (int y = 11; y < image.height(); ++y) {
        fillRandom(image.row(y), kWidth, random);
    }

    const GrayView view = GrayView::of(image);
    const DecodedPng png = encodeAndRead(view);
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 0);
    EXPECT_EQ(png.compression, 0);
    EXPECT_EQ(png.filterMethod, 0);
    EXPECT_EQ(png.interlace, 0);
    EXPECT_EQ(png.filtersUsed, (std::set<int>{0, 1, 2, 3, 4}));
    expectPixelsEqual(png, view);
}

TEST(PngWriter, EncodesASinglePixel) {
    GrayImage image(1, 1);
    image.setPixel(0, 0, 201);
    const DecodedPng png = encodeAndRead(GrayView::of(image));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 1u);
    EXPECT_EQ(png.height, 1u);
    EXPECT_EQ(png.pixels, std::vector<std::uint8_t>{201});
}

TEST(PngWriter, EncodesOnlyTheTopLeftRegion) {
    GrayImage image(300, 200);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        fillRandom(image.row(y), image.width(), random);
    }
    const GrayView region = GrayView::topLeft(image, 123, 77);
    EXPECT_EQ(region.stride, 300);
    const DecodedPng png = encodeAndRead(region);
    ASSERT_EQ(png.error, "");
    expectPixelsEqual(png, region);

    const GrayView clipped = GrayView::topLeft(image, 5000, 150);
    EXPECT_EQ(clipped.width, 300);
    EXPECT_EQ(clipped.height, 150);
}

TEST(PngWriter, SplitsLargeImageDataOverSeveralChunks) {
    GrayImage image(640, 480);
    std::mt19937 random(99);
    for (int y = 0; y < image.height(); ++y) {
        fillRandom(image.row(y), image.width(), random);
    }
    const DecodedPng png = encodeAndRead(GrayView::of(image));
    ASSERT_EQ(png.error, "");
    EXPECT_GT(png.idatCount, 1);
    expectPixelsEqual(png, GrayView::of(image));
}

TEST(PngWriter, RejectsEmptyOrMalformedViews) {
    const std::vector<std::uint8_t> pixels(64, 128);
    const struct {
        const char* what;
        GrayView view;
    } cases[] = {
        {"zero width", {pixels.data(), 8, 0, 8}},
        {"zero height", {pixels.data(), 8, 8, 0}},
        {"negative width", {pixels.data(), 8, -3, 2}},
        {"no pixels", {nullptr, 8, 8, 8}},
        {"stride shorter than a row", {pixels.data(), 4, 8, 2}},
    };
    for (const auto& c : cases) {
        const PngEncoding png = EncodePng(c.view);
        EXPECT_FALSE(png.ok) << c.what;
        EXPECT_FALSE(png.error.empty()) << c.what;
        EXPECT_TRUE(png.bytes.empty()) << c.what;
    }
}

TEST(PngWriter, SavesTheEncodedBytesOrReportsWhyNot) {
    testing::TempFolder folder;
    GrayImage image(40, 30);
    image.fill(128);
    image.setPixel(39, 29, 3);
    const std::filesystem::path target = folder.path() / "wave.png";

    const WriteResult saved = SavePng(target.string(), image);
    ASSERT_TRUE(saved.ok) << saved.message();
    EXPECT_EQ(testing::readBytes(target), EncodePng(image).bytes);

    const std::string missing = (folder.path() / "missing" / "wave.png").string();
    const WriteResult failed = SavePng(missing, image);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message().find(missing), std::string::npos) << failed.message();

    const WriteResult empty = SavePng(target.string(), GrayView::topLeft(image, 0, 5));
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(testing::readBytes(target), EncodePng(image).bytes);
    EXPECT_EQ(testing::snapshot(folder.path()).size(), 1u);
}

}  // namespace
}  // namespace volnaris
