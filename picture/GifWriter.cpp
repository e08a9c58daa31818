/*
 * Encodes gray frames as a looping GIF through giflib. open and openStaged check the size, open
 * the file and share start, which writes everything up to the first frame; addFrame then hands
 * rows to giflib, whose bytes come back through output into pending_ and reach the file in large
 * blocks by flush. commit closes the encoder, flushes the rest and completes the file, in that
 * order. A failure once the file is open goes through fail, which discards everything, so the
 * writer can be opened again. EncodedGifFrameSize runs the same frame code against a callback that
 * only counts.
 */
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

// Null when giflib cannot allocate the map; both callers check for it. giflib copies the colors,
// so the local array may go.
std::unique_ptr<ColorMapObject, MapDeleter> GrayPalette() {
    std::array<GifColorType, kColors> colors{};
    for (int v = 0; v < kColors; ++v) {
        const auto level = static_cast<GifByteType>(v);
        colors[static_cast<std::size_t>(v)] = {level, level, level};
    }
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(kColors, colors.data()));
}

/**
 * Writes one frame of the view's size, shown for `delay` hundredths; on failure names the
 * giflib call that failed. `row` holds one row: EGifPutLine may change the row it is handed.
 */
int PutFrame(GifFileType* gif, const GrayView& frame, int delay, std::vector<std::uint8_t>& row,
             const char*& failedCall) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // every frame covers the whole picture
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4] = {};
    // Packs the control block into its four-byte form. This extension has to come before the image
    // it describes, as it applies to the next one.
    const auto extensionLength = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, extensionLength, extension) == GIF_ERROR) {
        failedCall = "EGifPutExtension";
        return GIF_ERROR;
    }
    if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) == GIF_ERROR) {
        failedCall = "EGifPutImageDesc";
        return GIF_ERROR;
    }
    row.resize(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        // Rows are stride bytes apart but only width bytes are copied, so padding at a row's end
        // stays out of the picture.
        std::memcpy(row.data(), frame.pixels + y * frame.stride, row.size());
        if (EGifPutLine(gif, row.data(), frame.width) == GIF_ERROR) {
            failedCall = "EGifPutLine";
            return GIF_ERROR;
        }
    }
    return GIF_OK;
}

// Stands in for a file: UserData points at the caller's counter, and returning the full length
// tells giflib that the write succeeded.
int CountBytes(GifFileType* gif, const std::uint8_t*, int length) {
    *static_cast<std::uint64_t*>(gif->UserData) += static_cast<std::uint64_t>(length);
    return length;
}

}  // namespace

std::uint64_t EncodedGifFrameSize(const GrayView& frame) {
    if (frame.width < 1 || frame.height < 1 || frame.width > kMaxSide || frame.height > kMaxSide ||
        frame.pixels == nullptr) {
        return 0;
    }
    std::uint64_t bytes = 0;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, &CountBytes, &error);
    if (gif == nullptr) {
        return 0;
    }
    EGifSetGifVersion(gif, true);
    const auto palette = GrayPalette();
    std::vector<std::uint8_t> row;
    const char* failedCall = nullptr;
    std::uint64_t header = 0;
    bool ok =
        palette != nullptr && EGifPutScreenDesc(gif, frame.width, frame.height, kColorResolution, 0,
                                                palette.get()) != GIF_ERROR;
    // What has been counted so far, signature, screen descriptor and palette, occurs once per file
    // and is subtracted below.
    header = bytes;
    // The delay of 0 does not affect the size, since the field has a fixed width.
    ok = ok && PutFrame(gif, frame, 0, row, failedCall) != GIF_ERROR;
    EGifCloseFile(gif, &error);
    // The close adds the trailer byte, which a file has once, not per frame.
    return ok ? bytes - header - 1 : 0;
}

GifWriter::~GifWriter() {
    discard();
}

// giflib's write callback; UserData is the writer that start passed to EGifOpen. Any result other
// than length makes giflib report a failed write, so 0 is the error signal. After a first write
// error nothing more is accepted, as later bytes would leave a gap.
int GifWriter::output(GifFileType* gif, const std::uint8_t* bytes, int length) {
    auto* self = static_cast<GifWriter*>(gif->UserData);
    if (length < 0 || !self->writeError_.ok || !self->file_.isOpen()) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(length);
    // Flushing before the append keeps pending_ within its reserved capacity: with 65500 bytes
    // waiting, 255 more would make 65755, above 65536, so the 65500 go out first.
    if (self->pending_.size() + size > kPendingCapacity && !self->flush().ok) {
        return 0;
    }
    // A block larger than the whole buffer bypasses it. The test above has already flushed what
    // was waiting, so the bytes stay in order.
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

// The first failure is remembered and returned by later calls without touching the file. The
// buffer is emptied either way, so no bytes are written twice.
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

// The failure is taken by value because discard resets writeError_, from which it may have been
// copied.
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
    // gif_->Error is read while the handle still exists; fail then closes it and sets gif_ to
    // null.
    return fail(giflibFailure(call, gif_->Error));
}

void GifWriter::closeGif() noexcept {
    if (gif_ != nullptr) {
        int ignored = 0;
        // EGifCloseFile frees the handle, so gif_ is cleared in the same step and a second call
        // finds nothing to close.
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

// Runs before any file is opened, so a refusal leaves the target untouched. It returns without
// calling fail, so asking for a new file while one is being written does not disturb the one under
// way.
WriteResult GifWriter::checkSize(const std::string& shownName, int width, int height,
                                 int delayHundredths) const {
    if (isOpen()) {
        return WriteResult::contentFailure(shownName, "\"" + path_ + "\" is still being written");
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return WriteResult::contentFailure(
            shownName, "a GIF cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels: both sides must be in 1.." + std::to_string(kMaxSide));
    }
    if (delayHundredths < 0 || delayHundredths > kMaxSide) {
        return WriteResult::contentFailure(shownName, "a GIF frame delay of " +
                                                          std::to_string(delayHundredths) +
                                                          " hundredths is out of range");
    }
    return {};
}

WriteResult GifWriter::open(const std::string& path, int width, int height, int delayHundredths) {
    if (WriteResult checked = checkSize(path, width, height, delayHundredths); !checked.ok) {
        return checked;
    }
    if (WriteResult opened = file_.open(path); !opened.ok) {
        return opened;
    }
    return start(path, width, height, delayHundredths);
}

WriteResult GifWriter::openStaged(const std::string& stagedPath, const std::string& shownName,
                                  int width, int height, int delayHundredths) {
    if (WriteResult checked = checkSize(shownName, width, height, delayHundredths); !checked.ok) {
        return checked;
    }
    if (WriteResult opened = file_.openStaged(stagedPath, shownName); !opened.ok) {
        return opened;
    }
    return start(shownName, width, height, delayHundredths);
}

// Expects file_ to be open already. The calls below follow the order of the format: screen and
// palette first, then the loop extension, then the frames that addFrame appends. An error at any
// step discards the file.
WriteResult GifWriter::start(const std::string& path, int width, int height, int delayHundredths) {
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
    // From here on giflib calls output with this object, so the buffer and the error state must
    // already be reset.
    gif_ = EGifOpen(this, &GifWriter::output, &error);
    if (gif_ == nullptr) {
        return fail(giflibFailure("EGifOpen", error));
    }
    // Frame delays and the loop extension are GIF89a features.
    EGifSetGifVersion(gif_, true);
    // Needed only until this function returns, since giflib makes its own copy for the screen
    // description.
    const auto palette = GrayPalette();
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
    // The size without the terminating NUL is 11, the length this block must have: eight bytes of
    // identifier and three of authentication code.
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
    // Every frame must fill the screen declared in start, because the frames are placed at 0, 0
    // and nothing is cleared between them. A mismatch ends the whole animation, not just this
    // frame.
    if (frame.width != width_ || frame.height != height_ || frame.pixels == nullptr ||
        frame.stride < frame.width) {
        return fail(WriteResult::contentFailure(
            path_, "a frame of " + std::to_string(frame.width) + " x " +
                       std::to_string(frame.height) + " pixels does not fit an animation of " +
                       std::to_string(width_) + " x " + std::to_string(height_)));
    }
    const char* failedCall = nullptr;
    // PutFrame sets failedCall on each of its error paths, so the name is not null here.
    if (PutFrame(gif_, frame, delay_, row_, failedCall) == GIF_ERROR) {
        return fail(giflibFailure(failedCall, gif_->Error));
    }
    ++frames_;
    return {};
}

WriteResult GifWriter::commit() {
    if (!isOpen()) {
        return WriteResult::contentFailure({}, "the GIF is not open for writing");
    }
    // Checked before closing, so an empty animation is discarded and does not replace the target.
    if (frames_ == 0) {
        return fail(WriteResult::contentFailure(path_, "an animation needs at least one frame"));
    }
    int error = 0;
    // EGifCloseFile frees the handle even when it fails, and ignores a failed final write;
    // flush() below reports that one.
    if (EGifCloseFile(std::exchange(gif_, nullptr), &error) == GIF_ERROR) {
        // gif_ is already null at this point, so the discard inside fail does not close the handle
        // again.
        return fail(giflibFailure("EGifCloseFile", error));
    }
    // Closing put the trailer into pending_, so this flush has to come after it and before the
    // file is committed.
    if (WriteResult flushed = flush(); !flushed.ok) {
        return fail(flushed);
    }
    frames_ = 0;
    return file_.commit();
}

}  // namespace volnaris
