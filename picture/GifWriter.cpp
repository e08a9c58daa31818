#include "GifWriter.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include <gif_lib.h>

namespace volnaris {

namespace {

// giflib hands over at most 256 bytes at a time (768 for the palette); a system call for each
// would dominate the run time of a large animation.
constexpr std::size_t kPendingCapacity = 64 * 1024;
constexpr int kMaxSide = 65535;  // GIF sizes and delays are 16-bit fields
constexpr int kColors = 256;
constexpr int kColorResolution = 8;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::unique_ptr<ColorMapObject, MapDeleter> grayPalette() {
    std::array<GifColorType, kColors> colors{};
    for (int v = 0; v < kColors; ++v) {
        const auto level = static_cast<GifByteType>(v);
        colors[static_cast<std::size_t>(v)] = {level, level, level};
    }
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(kColors, colors.data()));
}

}  // namespace

GifWriter::~GifWriter() {
    discard();
}

int GifWriter::output(GifFileType* gif, const std::uint8_t* bytes, int length) {
    auto* self = static_cast<GifWriter*>(gif->UserData);
    if (length < 0 || !self->writeError_.ok || !self->file_.isOpen()) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(length);
    if (self->pending_.size() + size > kPendingCapacity && !self->flush().ok) {
        return 0;
    }
    if (size > kPendingCapacity) {
        const WriteResult written = self->file_.write({bytes, size});
        if (!written.ok) {
            self->writeError_ = written;
            return 0;
        }
        return length;
    }
    // Capacity was reserved in open(), so this cannot allocate inside giflib's call.
    self->pending_.insert(self->pending_.end(), bytes, bytes + size);
    return length;
}

WriteResult GifWriter::flush() {
    if (!writeError_.ok) {
        return writeError_;
    }
    const WriteResult written = file_.write(pending_);
    pending_.clear();
    if (!written.ok) {
        writeError_ = written;
    }
    return written;
}

WriteResult GifWriter::fail(WriteResult failure) {
    discard();
    return failure;
}

WriteResult GifWriter::giflibFailure(const char* call, int error) const {
    // A failed write shows in giflib only as "write failed"; the file knows why.
    if (!writeError_.ok) {
        return writeError_;
    }
    return WriteResult::contentFailure(
        path_, std::string("giflib's ") + call + " failed: " + GifErrorString(error));
}

WriteResult GifWriter::check(int status, const char* call) {
    if (status != GIF_ERROR) {
        return {};
    }
    return fail(giflibFailure(call, gif_->Error));
}

void GifWriter::closeGif() noexcept {
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(std::exchange(gif_, nullptr), &ignored);
    }
}

void GifWriter::discard() noexcept {
    // The file goes first so that giflib's closing bytes are not written anywhere.
    file_.discard();
    closeGif();
    pending_.clear();
    writeError_ = {};
    frames_ = 0;
}

WriteResult GifWriter::open(const std::string& path, int width, int height, int delayHundredths) {
    if (isOpen()) {
        return WriteResult::contentFailure(path, "\"" + path_ + "\" is still being written");
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return WriteResult::contentFailure(
            path, "a GIF cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels: both sides must be in 1.." + std::to_string(kMaxSide));
    }
    if (delayHundredths < 0 || delayHundredths > kMaxSide) {
        return WriteResult::contentFailure(path, "a GIF frame delay of " +
                                                     std::to_string(delayHundredths) +
                                                     " hundredths is out of range");
    }
    if (WriteResult opened = file_.open(path); !opened.ok) {
        return opened;
    }
    path_ = path;
    width_ = width;
    height_ = height;
    delay_ = delayHundredths;
    frames_ = 0;
    writeError_ = {};
    pending_.clear();
    pending_.reserve(kPendingCapacity);
    row_.assign(static_cast<std::size_t>(width), 0);

    int error = 0;
    gif_ = EGifOpen(this, &GifWriter::output, &error);
    if (gif_ == nullptr) {
        return fail(giflibFailure("EGifOpen", error));
    }
    // Frame delays and the loop extension are GIF89a features.
    EGifSetGifVersion(gif_, true);
    const auto palette = grayPalette();
    if (palette == nullptr) {
        return fail(WriteResult::contentFailure(path, "out of memory for the GIF palette"));
    }
    if (WriteResult r =
            check(EGifPutScreenDesc(gif_, width, height, kColorResolution, 0, palette.get()),
                  "EGifPutScreenDesc");
        !r.ok) {
        return r;
    }
    // NETSCAPE2.0 application extension: sub-block 1 carries the loop count, 0 = forever.
    static constexpr char kApplication[] = "NETSCAPE2.0";
    static constexpr GifByteType kLoopForever[3] = {1, 0, 0};
    if (WriteResult r = check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE),
                              "EGifPutExtensionLeader");
        !r.ok) {
        return r;
    }
    if (WriteResult r = check(EGifPutExtensionBlock(gif_, sizeof kApplication - 1, kApplication),
                              "EGifPutExtensionBlock");
        !r.ok) {
        return r;
    }
    if (WriteResult r = check(EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever),
                              "EGifPutExtensionBlock");
        !r.ok) {
        return r;
    }
    return check(EGifPutExtensionTrailer(gif_), "EGifPutExtensionTrailer");
}

WriteResult GifWriter::addFrame(const GrayView& frame) {
    if (!isOpen()) {
        return WriteResult::contentFailure({}, "the GIF is not open for writing");
    }
    if (frame.width != width_ || frame.height != height_ || frame.pixels == nullptr ||
        frame.stride < frame.width) {
        return fail(WriteResult::contentFailure(
            path_, "a frame of " + std::to_string(frame.width) + " x " +
                       std::to_string(frame.height) + " pixels does not fit an animation of " +
                       std::to_string(width_) + " x " + std::to_string(height_)));
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // every frame covers the whole picture
    control.UserInputFlag = false;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4] = {};
    const auto extensionLength = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (WriteResult r =
            check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, extensionLength, extension),
                  "EGifPutExtension");
        !r.ok) {
        return r;
    }
    if (WriteResult r = check(EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr),
                              "EGifPutImageDesc");
        !r.ok) {
        return r;
    }
    for (int y = 0; y < height_; ++y) {
        std::memcpy(row_.data(), frame.pixels + y * frame.stride, row_.size());
        if (WriteResult r = check(EGifPutLine(gif_, row_.data(), width_), "EGifPutLine"); !r.ok) {
            return r;
        }
    }
    ++frames_;
    return {};
}

WriteResult GifWriter::commit() {
    if (!isOpen()) {
        return WriteResult::contentFailure({}, "the GIF is not open for writing");
    }
    if (frames_ == 0) {
        return fail(WriteResult::contentFailure(path_, "an animation needs at least one frame"));
    }
    int error = 0;
    // EGifCloseFile frees the handle even when it fails, and ignores a failed final write;
    // flush() below reports that one.
    if (EGifCloseFile(std::exchange(gif_, nullptr), &error) == GIF_ERROR) {
        return fail(giflibFailure("EGifCloseFile", error));
    }
    if (WriteResult flushed = flush(); !flushed.ok) {
        return fail(flushed);
    }
    frames_ = 0;
    return file_.commit();
}

}  // namespace volnaris
