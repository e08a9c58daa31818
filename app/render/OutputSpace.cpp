#include "OutputSpace.h"

#include <cstdio>
#include <map>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "FolderTools.h"
#include "GifWriter.h"
#include "Limits.h"
#include "PngWriter.h"
#include "VisibleField.h"
#include "WavWriter.h"
#include "marks/PictureCaption.h"

namespace volnaris {

namespace {

constexpr std::uint64_t kBlock = 4096;               // files take whole blocks
constexpr std::uint64_t kGifHeader = 1024;           // screen, palette, loop extension, trailer
constexpr std::uint64_t kPngOverhead = 256;          // signature, header, chunk frames, end
constexpr std::uint64_t kSceneFileUpperSize = 4096;  // five sources' JSON fits many times over
// A screen line has at most one sample per column of the widest field, each line far below 64
// bytes ("2047.000,2047,1023,-32768,32767.000").
constexpr std::uint64_t kSectionCsvUpperSize = 64 * (MaxFieldWidth + 2);

std::uint64_t RoundUpToBlock(std::uint64_t bytes) {
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

/** The largest colour PNG of the pixels, as Qt writes it: in chunks of 8 KiB, 12 bytes each. */
/** A picture with marks: the field and, under it, the caption's rows at most. */
std::uint64_t ColourPngUpperSize(int width, int height) {
    const auto rows = static_cast<std::uint64_t>(height) + CaptionMostHeight;
    const std::uint64_t raw = static_cast<std::uint64_t>(width) * rows * 3 + rows;
    return raw + raw / 4096 + raw / 512 + kPngOverhead;
}

std::vector<std::uint64_t> SizesOf(const OutputPlan& plan, std::uint64_t pngFrame,
                                   std::uint64_t gifFrame, std::uint64_t grid) {
    std::vector<std::uint64_t> sizes(plan.files.size(), pngFrame);
    if (plan.gif) {
        sizes[*plan.gif] = kGifHeader + gifFrame * static_cast<std::uint64_t>(plan.frameCount);
    }
    if (plan.grid) {
        sizes[*plan.grid] = grid;
    }
    if (plan.sceneFile) {
        sizes[*plan.sceneFile] = kSceneFileUpperSize;
    }
    if (plan.section) {
        sizes[*plan.section] = kSectionCsvUpperSize;
    }
    if (plan.wav) {
        sizes[*plan.wav] = WavFileSize(static_cast<std::uint64_t>(plan.soundSamples));
    }
    return sizes;
}

}  // namespace

std::optional<std::uint64_t> SystemFreeSpace(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // What df shows as available; root could also fill the blocks kept for it, but a run that
    // needs them is one to warn about, not to start.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::vector<std::uint64_t> UpperSizes(const OutputPlan& plan, int width, int height) {
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Deflate stores what it cannot compress with 5 bytes per block of at most 65535; each row
    // adds its filter byte, each 64 KiB chunk 12 bytes.
    const std::uint64_t raw = pixels + static_cast<std::uint64_t>(height);
    const std::uint64_t png =
        plan.colourPng ? ColourPngUpperSize(width, height) : raw + raw / 4096 + kPngOverhead;
    // LZW codes are at most 12 bits for 8-bit pixels; sub-blocks add a byte per 255.
    const std::uint64_t gif = pixels * 3 / 2 + pixels / 128 + 64;
    return SizesOf(plan, png, gif, pixels * 2);
}

std::vector<std::uint64_t> MeasuredSizes(const OutputPlan& plan, const TSimulationState& state) {
    const GrayView frame = VisibleField(state);
    std::uint64_t png = 0;
    if (plan.colourPng) {
        // Encoding the colour picture to measure it would draw the marks twice.
        png = ColourPngUpperSize(state.FieldWidth, state.FieldHeight);
    } else if (plan.png || plan.firstFrame) {
        png = EncodePng(frame).bytes.size();
    }
    const std::uint64_t gif = plan.gif ? EncodedGifFrameSize(frame) : 0;
    const auto pixels = static_cast<std::uint64_t>(state.FieldWidth) *
                        static_cast<std::uint64_t>(state.FieldHeight);
    return SizesOf(plan, png, gif, pixels * 2);
}

std::optional<SpaceShortage> FindSpaceShortage(const OutputSet& set,
                                               const std::vector<std::uint64_t>& sizes,
                                               const FreeSpaceProbe& freeSpace) {
    struct Disk {
        std::string folder;
        std::uint64_t needed = 0;
    };
    std::map<dev_t, Disk> disks;
    std::map<std::string, std::optional<dev_t>> devices;  // by folder: frames share one
    for (std::size_t i = 0; i < set.size() && i < sizes.size(); ++i) {
        const std::string folder = FolderOf(set.path(i));
        auto device = devices.find(folder);
        if (device == devices.end()) {
            struct stat info {};
            device = devices
                         .emplace(folder, ::stat(folder.c_str(), &info) == 0
                                              ? std::optional<dev_t>(info.st_dev)
                                              : std::nullopt)
                         .first;
        }
        if (!device->second) {
            continue;
        }
        Disk& disk = disks[*device->second];
        if (disk.folder.empty()) {
            disk.folder = folder;
        }
        disk.needed += RoundUpToBlock(sizes[i]);
    }
    for (const auto& [device, disk] : disks) {
        const std::optional<std::uint64_t> available = freeSpace(disk.folder);
        if (available && disk.needed > *available) {
            return SpaceShortage{disk.folder, disk.needed, *available};
        }
    }
    return std::nullopt;
}

std::string FormatBytes(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1000) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    while (value >= 999.95 && unit + 1 < std::size(kUnits)) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

}  // namespace volnaris
