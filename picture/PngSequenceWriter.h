#pragma once

#include <string>
#include <vector>

#include "GrayView.h"
#include "WriteResult.h"

namespace volnaris {

/**
 * Writes numbered PNG frames all or nothing: each frame is saved safely into a hidden folder
 * beside its target, and commit() moves them all into place only after every frame was
 * written. Until then, and after any failure, existing files are left as they were and the
 * hidden folder is removed.
 */
class PngSequenceWriter {
public:
    /**
     * The frames' file names, frame i going to names[i], all in one folder; `label` names the
     * whole set in messages (the pattern the user gave).
     */
    PngSequenceWriter(std::string label, std::vector<std::string> names);
    /** Removes the hidden folder and whatever is still in it. */
    ~PngSequenceWriter();
    PngSequenceWriter(const PngSequenceWriter&) = delete;
    PngSequenceWriter& operator=(const PngSequenceWriter&) = delete;

    /** Checks the targets and creates the hidden folder. */
    WriteResult open();

    /** Saves frame `index` into the hidden folder. */
    WriteResult add(int index, const GrayView& frame);

    /** Fails if a folder stands where a frame is to go, which would stop commit() midway. */
    WriteResult checkTargets() const;

    /** Moves every frame to its name; needs all of them to have been added. */
    WriteResult commit();

private:
    std::string stagedName(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    void removeStaging() noexcept;

    std::string label_;
    std::vector<std::string> names_;
    int added_ = 0;
    std::string staging_;
};

}  // namespace volnaris
