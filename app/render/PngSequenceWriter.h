#pragma once

#include <string>

#include "FrameNamePattern.h"
#include "PngWriter.h"
#include "SafeFileWriter.h"

namespace volnaris {

/**
 * Writes numbered PNG frames all or nothing: each frame is saved safely into a hidden folder
 * beside its target, and commit() moves them all into place only after every frame was
 * written. Until then, and after any failure, existing files are left as they were and the
 * hidden folder is removed.
 */
class PngSequenceWriter {
public:
    PngSequenceWriter(FrameNamePattern pattern, int count);
    /** Removes the hidden folder and whatever is still in it. */
    ~PngSequenceWriter();
    PngSequenceWriter(const PngSequenceWriter&) = delete;
    PngSequenceWriter& operator=(const PngSequenceWriter&) = delete;

    /** Checks the targets and creates the hidden folder. */
    WriteResult open();

    /** Saves frame `index` (0..count−1) into the hidden folder. */
    WriteResult add(int index, const GrayView& frame);

    /** Fails if a folder stands where a frame is to go, which would stop commit() midway. */
    WriteResult checkTargets() const;

    /** Moves every frame to its name; needs all of them to have been added. */
    WriteResult commit();

private:
    std::string stagedName(int index) const;
    void removeStaging() noexcept;

    FrameNamePattern pattern_;
    int count_;
    int added_ = 0;
    std::string staging_;
};

}  // namespace volnaris
