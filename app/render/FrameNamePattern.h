#pragma once

#include <optional>
#include <string>

namespace volnaris {

/**
 * A file name for numbered frames with one printf-style counter, %d or %0Nd (N 1..9), and %%
 * for a percent sign. It is read here, never handed to printf: a user's text must not become
 * a format string.
 */
class FrameNamePattern {
public:
    /** The pattern, or nullopt with the reason in `problem` (a phrase naming what is wrong). */
    static std::optional<FrameNamePattern> parse(const std::string& text, std::string& problem);

    /** A name taken as it is, without a counter and without reading percent signs. */
    static FrameNamePattern literal(const std::string& name);

    /** The file name of frame `index` (0 or more): the counter zero-padded to its width. */
    std::string nameFor(int index) const;

    bool hasCounter() const { return hasCounter_; }

    /** The folder the frames go to, "." for the current one; the counter never lies in it. */
    std::string folder() const;

    /** The text as given on the command line. */
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string head_;  // literal text before the counter, or the whole name without one
    std::string tail_;  // literal text after the counter
    int width_ = 0;     // minimum digits, zero-padded; 0 for %d
    bool hasCounter_ = false;
};

}  // namespace volnaris
