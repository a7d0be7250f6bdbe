#pragma once
// Whole-file reads and writes for saves: a write replaces the file in one step
// (a reader sees the old file or the new one, never half of either), and a
// damaged file is moved aside rather than lost.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadResult { ok, missing, failed };

/// Reads the whole file into `bytes`. `missing` when there is no such file;
/// `failed` (reason in `error`) when it exists but cannot be read or exceeds maxBytes.
FileReadResult readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                             std::size_t maxBytes = std::size_t(64) << 20);

/// Writes `bytes` to "<path>.tmp" beside the target, flushes it to the disk and
/// renames it over `path`. On failure the old file is untouched, the temporary
/// file is removed and the reason is in `error`.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// Renames a damaged file to "<name>.damaged-<UTC time>" (plus "-2", "-3"... when
/// taken) in the same folder. Returns the new path, or an empty one with the
/// reason in `error`.
std::filesystem::path moveFileAside(const std::filesystem::path& path, std::string& error);

} // namespace engine
