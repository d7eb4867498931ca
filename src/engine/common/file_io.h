#pragma once

#include <string>
#include <string_view>

#include "engine/common/status.h"

namespace tavrel::engine {

// Replaces the file at `path` with `bytes` through a temporary file beside it and a rename, so
// a failed write leaves the old file as it was. A symbolic link is followed, not replaced.
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// Whether `path` names a regular file (following links); false on any error.
bool IsRegularFile(const std::string& path);

}  // namespace tavrel::engine
