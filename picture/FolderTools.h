#pragma once

#include <string>

namespace volnaris {

/** The folder a file name lies in: "." for a bare name, "/" for one at the root. */
std::string FolderOf(const std::string& path);

/** The file name without its folder. */
std::string BaseNameOf(const std::string& path);

/** Makes renames in `folder` durable; they have happened already, so a failure is not reported. */
void SyncFolder(const std::string& folder) noexcept;

}  // namespace volnaris
