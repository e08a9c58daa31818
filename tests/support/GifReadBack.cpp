/*
 * Decodes a GIF with giflib and copies what the tests ask about into plain structures that outlive
 * giflib's own. The signature is read straight from the file first, then giflib opens and decodes
 * the rest, and each saved image becomes one frame. When giflib fails, the result comes back early
 * with the error text and the signature bytes alone.
 */
#include "GifReadBack.h"

#include <cstring>
#include <fstream>

#include <gif_lib.h>

namespace volnaris::testing {

namespace {

/** The NETSCAPE2.0 loop count, when `blocks` from `at` hold that extension. */
std::optional<int> netscapeLoop(const ExtensionBlock* blocks, int count, int at) {
    const ExtensionBlock& name = blocks[at];
    // The name fills a block of its own and the count sits in the next one, so a name in the last
    // block counts as no loop.
    if (name.ByteCount != 11 || std::memcmp(name.Bytes, "NETSCAPE2.0", 11) != 0 ||
        at + 1 >= count) {
        return std::nullopt;
    }
    const ExtensionBlock& data = blocks[at + 1];
    if (data.Function != CONTINUE_EXT_FUNC_CODE || data.ByteCount != 3 || data.Bytes[0] != 1) {
        return std::nullopt;
    }
    // The count is little-endian: the bytes 1, 44, 1 give 44 + 256 = 300.
    return data.Bytes[1] | (data.Bytes[2] << 8);
}

}  // namespace

GifReadBack readGif(const std::string& path) {
    GifReadBack result;
    // giflib's own DGifGetGifVersion does not report what the file says.
    char header[6] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    result.version.assign(header, sizeof header);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        result.error = std::string("DGifOpenFileName: ") + GifErrorString(error);
        return result;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        // The error code is read before the close, which frees `gif`.
        result.error = std::string("DGifSlurp: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            result.palette.push_back({c.Red, c.Green, c.Blue});
        }
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int b = 0; b < image.ExtensionBlockCount; ++b) {
            if (image.ExtensionBlocks[b].Function == APPLICATION_EXT_FUNC_CODE) {
                // Counts application extensions of other kinds too; if several hold a loop count,
                // the last one stays.
                ++result.applicationExtensions;
                if (auto loop = netscapeLoop(image.ExtensionBlocks, image.ExtensionBlockCount, b)) {
                    result.loopCount = loop;
                }
            }
        }
        GifFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.interlaced = image.ImageDesc.Interlace;
        frame.ownPalette = image.ImageDesc.ColorMap != nullptr;
        GraphicsControlBlock control{};
        // Without a graphics control extension this fails and the delay keeps its -1.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
        }
        // Copied, since closing the file frees the raster. The width is widened first so that the
        // product is not computed in int.
        frame.indices.assign(
            image.RasterBits,
            image.RasterBits + static_cast<std::size_t>(frame.width) * frame.height);
        result.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace volnaris::testing
