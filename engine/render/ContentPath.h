#pragma once
// Paths that content files name (a material's textures, a model's side buffers) are
// content-relative and must stay inside the content folder: no absolute paths, no ".." above the
// folder, no symbolic link leading out of it.
#include <filesystem>
#include <string>

namespace zv {

/// The content folder a content file lies in: the nearest folder above it that holds "scenes/";
/// the file's own folder when none does. Called by loaders that get only a full path.
std::filesystem::path contentRootOf(const std::filesystem::path& file);

/// Finds `rel` beside `baseDir`, then in each folder above it up to `root` (never above it).
/// Returns the existing file (links resolved), or an empty path with `error` saying why: an absolute path, a path
/// that leaves the content folder (by ".." or a symbolic link), or no such file.
std::filesystem::path findInContent(const std::filesystem::path& root, const std::filesystem::path& baseDir,
                                    const std::string& rel, std::string& error);

/// A path relative to a content file's folder (a glTF buffer's URI): true with `out` set when
/// `baseDir`/`rel` is an existing file inside `root` once links are resolved; else `error` says why.
bool resolveBeside(const std::filesystem::path& root, const std::filesystem::path& baseDir, const std::string& rel,
                   std::filesystem::path& out, std::string& error);

}  // namespace zv
