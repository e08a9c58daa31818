/*
 * Splits a frame file name into literal text before and after one counter, then builds each
 * frame's name from those pieces. The parser scans the text once and fills the head until it meets
 * a counter, then the tail. Names made without parsing keep everything in the head, so nameFor
 * gives them back unchanged for any index.
 */
#include "FrameNamePattern.h"

namespace volnaris {

std::optional<FrameNamePattern> FrameNamePattern::parse(const std::string& text,
                                                        std::string& problem) {
    FrameNamePattern p;
    p.text_ = text;
    // Literal characters go wherever this points: to head_ at first, and to tail_ once the counter
    // has been read.
    std::string* out = &p.head_;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out->push_back(text[i]);
            continue;
        }
        const std::size_t start = i;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out->push_back('%');
            ++i;
            continue;
        }
        int width = 0;
        // For "%04d" the width becomes 4 and i moves on to the 'd'; the loop's own ++i then steps
        // past it.
        if (i + 3 < text.size() && text[i + 1] == '0' && text[i + 2] >= '1' && text[i + 2] <= '9' &&
            text[i + 3] == 'd') {
            width = text[i + 2] - '0';
            i += 3;
        } else if (i + 1 < text.size() && text[i + 1] == 'd') {
            i += 1;
        } else {
            // Quote the conversion up to its letter, so that "%-4d" is shown whole.
            const std::size_t end = text.find_first_of("diouxXcspnfFeEgGaA%", start + 1);
            const std::string conversion =
                text.substr(start, end == std::string::npos ? 2 : end - start + 1);
            problem = '"';
            problem += conversion;
            problem += "\" is not a frame counter";
            return std::nullopt;
        }
        if (p.hasCounter_) {
            problem = "it has two frame counters";
            return std::nullopt;
        }
        // Only a slash after the counter matters, since one before it merely ends the folder part.
        // This keeps folder(), which looks at head_ alone, the same for every frame.
        if (text.find('/', i) != std::string::npos) {
            problem = "the frame counter is in a folder name";
            return std::nullopt;
        }
        p.hasCounter_ = true;
        p.width_ = width;
        out = &p.tail_;
    }
    return p;
}

FrameNamePattern FrameNamePattern::literal(const std::string& name) {
    FrameNamePattern p;
    p.text_ = name;
    p.head_ = name;
    return p;
}

std::string FrameNamePattern::nameFor(int index) const {
    if (!hasCounter_) {
        return head_;
    }
    std::string digits = std::to_string(index);
    // Width 4 turns 7 into "0007", while 12345 keeps its five digits: the width never cuts a
    // number.
    if (digits.size() < static_cast<std::size_t>(width_)) {
        digits.insert(0, static_cast<std::size_t>(width_) - digits.size(), '0');
    }
    return head_ + digits + tail_;
}

std::string FrameNamePattern::folder() const {
    const auto slash = head_.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : head_.substr(0, slash);
}

}  // namespace volnaris
