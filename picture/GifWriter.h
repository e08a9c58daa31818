#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GrayView.h"
#include "SafeFileWriter.h"

struct GifFileType;

namespace volnaris {

/**
 * Writes an endlessly looping animated GIF of 8-bit gray frames, one frame at a time.
 *
 * The palette has 256 entries, entry v being (v, v, v), so every gray level is kept exactly.
 * Only the frame being written is held in memory. As with SafeFileWriter, the target is
 * replaced only by a successful commit(); any failure or destruction before that leaves it as
 * it was and removes the temporary file.
 */
class GifWriter {
public:
    GifWriter() = default;
    /** Abandons the file unless commit() succeeded. */
    ~GifWriter();

    // giflib keeps a pointer to this object for its output calls.
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    /** Starts the file: GIF89a, width × height, the gray palette, the loop extension. */
    WriteResult open(const std::string& path, int width, int height, int delayHundredths);

    /**
     * The same, written as `stagedPath` for an OutputSet to move into place: commit() then
     * only completes the file there. Messages name `shownName`.
     */
    WriteResult openStaged(const std::string& stagedPath, const std::string& shownName, int width,
                           int height, int delayHundredths);

    /** Appends one frame of exactly the opened size, shown for the delay given to open(). */
    WriteResult addFrame(const GrayView& frame);

    /** Ends the file and puts it in place of the target; needs at least one frame. */
    WriteResult commit();

    /** Abandons the file: removes the temporary file, leaves the target alone. */
    void discard() noexcept;

    /** True between a successful open() and commit()/discard(). */
    bool isOpen() const { return gif_ != nullptr; }

    /** Frames written since open(). */
    int frameCount() const { return frames_; }

private:
    WriteResult checkSize(const std::string& shownName, int width, int height,
                          int delayHundredths) const;
    WriteResult start(const std::string& shownName, int width, int height, int delayHundredths);
    static int output(GifFileType* gif, const std::uint8_t* bytes, int length);
    WriteResult flush();
    WriteResult check(int status, const char* call);
    WriteResult fail(WriteResult failure);
    WriteResult giflibFailure(const char* call, int error) const;
    void closeGif() noexcept;

    SafeFileWriter file_;
    GifFileType* gif_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int delay_ = 0;
    int frames_ = 0;
    std::vector<std::uint8_t> pending_;  // giflib's small writes, gathered into large ones
    std::vector<std::uint8_t> row_;      // EGifPutLine may change the row it is handed
    WriteResult writeError_;             // the file's own reason, which giflib reduces to a code
};

/**
 * The bytes one frame adds to an animation: what GifWriter would write for `frame`, counted
 * without writing anything. Used to tell beforehand whether many frames fit on a disk.
 */
std::uint64_t EncodedGifFrameSize(const GrayView& frame);

}  // namespace volnaris
