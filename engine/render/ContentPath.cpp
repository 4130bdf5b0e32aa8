/*
 * Resolves paths named by content files to real files and refuses those that end outside the
 * content folder. Each lookup first rejects malformed names by their text, then resolves links on
 * disk and tests the result against the resolved root. One lookup climbs from a folder towards the
 * root; the other tries a single place.
 */
#include "engine/render/ContentPath.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

/// True when `p` (resolved) is `root` or below it; both already canonical.
bool inside(const fs::path& root, const fs::path& p) {
    // Compares whole path components, so /content2 is not below /content: its relative path is
    // ../content2. The root itself gives "." and counts as inside.
    fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path contentRootOf(const fs::path& file) {
    std::error_code ec;
    fs::path start = fs::absolute(file, ec).parent_path();
    for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "scenes", ec)) return dir;
        // The filesystem root is its own parent; without this stop the loop would not end.
        if (dir == dir.parent_path()) break;
    }
    return start;
}

fs::path findInContent(const fs::path& root, const fs::path& baseDir, const std::string& rel, std::string& error) {
    fs::path p(rel);
    if (rel.empty() || p.is_absolute() || p.has_root_name() || rel.find('\0') != std::string::npos) {
        error = "\"" + rel + "\" is not a path inside the content folder (content paths are relative)";
        return {};
    }
    // Folds the dots before the search: a/../b.png becomes b.png, while a/../../b.png keeps a
    // leading ".." and is refused.
    fs::path norm = p.lexically_normal();
    if (norm.empty() || *norm.begin() == "..") {
        error = "\"" + rel + "\" leaves the content folder";
        return {};
    }
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) {
        error = "the content folder " + root.string() + " cannot be read";
        return {};
    }
    fs::path dir = fs::weakly_canonical(fs::absolute(baseDir, ec), ec);
    // A start outside the root would climb past it without meeting it, so the search begins at the
    // root instead.
    if (ec || !inside(base, dir)) dir = base;
    bool leftByLink = false;
    for (;; dir = dir.parent_path()) {
        fs::path candidate = dir / norm;
        if (fs::exists(candidate, ec)) {
            fs::path real = fs::weakly_canonical(candidate, ec);
            if (!ec && inside(base, real) && fs::is_regular_file(real, ec)) return real;
            // An outward link or a folder of that name does not end the search; the flag only
            // selects the final message.
            leftByLink = leftByLink || (!ec && !inside(base, real));
        }
        // With root /c and start /c/cars/a, the folders tried are /c/cars/a, /c/cars and /c.
        if (dir == base || dir == dir.parent_path()) break;
    }
    error = leftByLink ? "\"" + rel + "\" leads out of the content folder (through a symbolic link)"
                       : "no file \"" + rel + "\" in the content folder";
    return {};
}

bool resolveBeside(const fs::path& root, const fs::path& baseDir, const std::string& rel, fs::path& out,
                   std::string& error) {
    fs::path p(rel);
    // Must come before the join below, because joining an absolute path would discard baseDir.
    if (rel.empty() || p.is_absolute() || p.has_root_name() || rel.find('\0') != std::string::npos) {
        error = "\"" + rel + "\" is not a path inside the content folder (content paths are relative)";
        return false;
    }
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    // Unlike findInContent, a leading ".." is allowed here as long as the resolved file stays
    // inside the root.
    fs::path real = fs::weakly_canonical(fs::absolute(baseDir / p, ec), ec);
    if (ec || !inside(base, real)) {
        error = "\"" + rel + "\" leaves the content folder";
        return false;
    }
    if (!fs::is_regular_file(real, ec)) {
        error = "no file \"" + rel + "\" in the content folder";
        return false;
    }
    out = real;
    return true;
}

}  // namespace zv
