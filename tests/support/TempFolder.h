#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace volnaris::testing {

/** A fresh empty folder under the system's temporary folder, removed with its contents. */
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/** Every entry below `folder` by relative name; files map to their bytes, folders to "<dir>". */
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder);

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& contents);

}  // namespace volnaris::testing
