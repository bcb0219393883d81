// Whole-file writes that never leave a half-written file behind: the services' small state files.
#pragma once
#include <optional>
#include <string>

namespace platform {

// Replaces `path` durably (see replaceFileDurably), so a crash mid-write keeps the old file.
// Returns false (and leaves `path` untouched, with one log line) when any step fails.
bool replaceFile(const std::string& path, const std::string& contents);

// The whole file, or nothing when it does not exist or is refused (logged: not a regular
// file, too large, unreadable).
std::optional<std::string> readWholeFile(const std::string& path);

// `dir` joined with `name`; `name` alone when `dir` is empty.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace platform
