/*
 * Writes a journal as text and reads it back, accepting only what the writer could have produced.
 * JournalText emits a header, a state line, one line per entry and an end line with the entry
 * count and a checksum. ParseJournal walks the same grammar with a Cursor that moves forward only,
 * and stops at the first deviation with a message, so callers get either a complete journal or a
 * reason, not a partial result.
 */
#include "JournalText.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <set>
#include <type_traits>

namespace volnaris {
namespace {

constexpr std::string_view kHeader = "volnaris-journal 2\n";
// The header without its number; it lets ParseJournal tell a journal of another version from a
// file that is no journal.
constexpr std::string_view kOtherVersion = "volnaris-journal ";
constexpr std::size_t kMaxNameBytes = NAME_MAX;

/** FNV-1a: enough to tell a journal cut short or with a byte changed from a whole one. */
std::uint64_t Checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        // Without the cast, a negative char would be sign-extended and change the upper bits too,
        // giving other sums where char is unsigned.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the NUL. Padding with zeros fixes the width, which lets the parser take
    // exactly 16 bytes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Puts a space before each number, the form that Cursor::identity expects.
void AppendIdentity(std::string& text, const FileIdentity& id) {
    text += ' ' + std::to_string(id.device) + ' ' + std::to_string(id.inode) + ' ' +
            std::to_string(id.size) + ' ' + std::to_string(id.modifiedSeconds) + ' ' +
            std::to_string(id.modifiedNanoseconds);
}

// Compares with the known steps, so that the later cast to RepairStep cannot yield a value outside
// them.
bool IsRepairStep(char c) {
    for (const RepairStep step : {RepairStep::None, RepairStep::PutBack, RepairStep::Remove,
                                  RepairStep::KeepAside, RepairStep::KeepChanged}) {
        if (c == static_cast<char>(step)) {
            return true;
        }
    }
    return false;
}

/** The text, read left to right once; every read fails on anything but what it expects. */
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    std::size_t at() const { return at_; }
    bool atEnd() const { return at_ == text_.size(); }
    bool startsWith(std::string_view word) const { return text_.substr(at_).starts_with(word); }

    // Moves on only after a match, so a caller can try one word after another at the same place.
    bool literal(std::string_view word) {
        if (!startsWith(word)) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    /** Digits, with a minus sign where the type allows one; no plus sign, no spaces. */
    template <typename T>
    bool number(T& value) {
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        if (first == last || *first == '+' || (*first == '-' && std::is_unsigned_v<T>)) {
            return false;
        }
        const auto [end, error] = std::from_chars(first, last, value);
        // A number too large for T is an error as well, and value is then left as it was.
        if (error != std::errc() || end == first) {
            return false;
        }
        at_ += static_cast<std::size_t>(end - first);
        return true;
    }

    // A failure may leave the cursor part of the way through; that is harmless because the caller
    // then refuses the whole text.
    bool identity(FileIdentity& id) {
        return literal(" ") && number(id.device) && literal(" ") && number(id.inode) &&
               literal(" ") && number(id.size) && id.size >= 0 && literal(" ") &&
               number(id.modifiedSeconds) && literal(" ") && number(id.modifiedNanoseconds) &&
               id.modifiedNanoseconds >= 0 && id.modifiedNanoseconds < 1000000000;
    }

    bool bytes(std::size_t count, std::string& out) {
        // Compared with what remains, not as at_ + count, which could wrap around for a huge
        // length read from the text.
        if (count > text_.size() - at_) {
            return false;
        }
        out.assign(text_.substr(at_, count));
        at_ += count;
        return true;
    }

    bool character(char& c) {
        if (atEnd()) {
            return false;
        }
        c = text_[at_++];
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

/** A name recovery may join to a folder: one component, no NUL, not "." or "..". */
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameBytes && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

JournalParse Refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

std::string OnLine(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line) + " " + what;
}

}  // namespace

FileIdentity FileIdentity::of(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// Size and times are left out, so a file edited in place still counts as the same one; unchanged
// is the stricter test.
bool FileIdentity::sameInode(const struct stat& info) const {
    return device == static_cast<std::uint64_t>(info.st_dev) &&
           inode == static_cast<std::uint64_t>(info.st_ino);
}

bool FileIdentity::unchanged(const struct stat& info) const {
    return *this == of(info);
}

std::string JournalText(const Journal& journal) {
    std::string text(kHeader);
    text += journal.repairing ? "repairing" : "moving";
    text += journal.pinned ? " pinned\n" : " unpinned\n";
    for (const JournalEntry& e : journal.entries) {
        text += "E " + std::to_string(e.index) + ' ' + static_cast<char>(e.repair);
        AppendIdentity(text, e.written);
        if (e.replaced) {
            AppendIdentity(text, *e.replaced);
        } else {
            text += " -";
        }
        // The length in front means that spaces or line breaks in a name need no escaping: "a
        // b.gif" is written as 7:a b.gif.
        text += ' ' + std::to_string(e.name.size()) + ':' + e.name + '\n';
    }
    // The right side is built before it is appended, so the checksum covers everything before
    // "end" and not the end line itself.
    text += "end " + std::to_string(journal.entries.size()) + ' ' + Hex(Checksum(text)) + '\n';
    return text;
}

JournalParse ParseJournal(std::string_view text) {
    Cursor in(text);
    if (!in.literal(kHeader)) {
        return Refused(text.starts_with(kOtherVersion)
                           ? "it was written by another version of the program"
                           : "it does not start as a journal does");
    }
    Journal journal;
    std::size_t line = 2;
    if (in.literal("moving")) {
        journal.repairing = false;
    } else if (in.literal("repairing")) {
        journal.repairing = true;
    } else {
        return Refused(OnLine(line, "is not the journal's state"));
    }
    if (in.literal(" pinned\n")) {
        journal.pinned = true;
    } else if (!in.literal(" unpinned\n")) {
        return Refused(OnLine(line, "is not the journal's state"));
    }
    std::set<std::size_t> indices;
    std::set<std::string> names;
    // The first line that does not begin with "E " ends the loop and must then be the end line.
    for (++line; in.literal("E "); ++line) {
        JournalEntry e;
        char step = 0;
        std::size_t length = 0;
        if (!in.number(e.index) || !in.literal(" ") || !in.character(step) || !IsRepairStep(step) ||
            !in.identity(e.written)) {
            return Refused(OnLine(line, "is not an entry"));
        }
        e.repair = static_cast<RepairStep>(step);
        // A dash cannot be the start of an identity, whose first number, the device, is unsigned.
        if (!in.literal(" -")) {
            e.replaced.emplace();
            if (!in.identity(*e.replaced)) {
                return Refused(OnLine(line, "is not an entry"));
            }
        }
        if (!in.literal(" ") || !in.number(length) || !in.literal(":") ||
            !in.bytes(length, e.name) || !in.literal("\n")) {
            return Refused(OnLine(line, "is not an entry"));
        }
        if (!IsPlainName(e.name)) {
            return Refused(OnLine(line, "names \"" + e.name + "\", which is not a file's name"));
        }
        // Both sets span all the entries, so neither an index nor a name can occur twice.
        if (!indices.insert(e.index).second || !names.insert(e.name).second) {
            return Refused(OnLine(line, "repeats a file of an earlier line"));
        }
        // Steps other than None are valid only in a journal marked as repairing.
        if (!journal.repairing && e.repair != RepairStep::None) {
            return Refused(OnLine(line, "holds a decision, but the journal is not being undone"));
        }
        journal.entries.push_back(std::move(e));
    }
    // Taken before the end line is read, so the sum covers the same bytes as in JournalText.
    const std::size_t summed = in.at();
    std::size_t count = 0;
    std::string checksum;
    // Text after the end line is refused too.
    if (!in.literal("end ") || !in.number(count) || !in.literal(" ") || !in.bytes(16, checksum) ||
        !in.literal("\n") || !in.atEnd()) {
        return Refused(OnLine(line,
                              "is neither an entry nor the journal's end: it was cut short "
                              "or changed"));
    }
    // The checksums are compared as text, so upper-case digits would not match.
    if (count != journal.entries.size() || checksum != Hex(Checksum(text.substr(0, summed)))) {
        return Refused("its checksum does not match: it was changed since it was written");
    }
    return {std::move(journal), {}};
}

}  // namespace volnaris
