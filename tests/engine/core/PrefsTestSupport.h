/*
 * Gives preferences tests a private folder on disk and access to whole files as bytes. A
 * ScratchDir makes its folder when constructed and deletes it with its contents when destroyed, so
 * it must outlive the stores that keep files in it. The byte helpers share one vector form: a file
 * can be read, patched in memory with putU32 and written back.
 */
#pragma once
// Shared by the preferences tests: a scratch folder that cleans up after itself, and file helpers.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zv::prefs_test {

class ScratchDir {
public:
    ScratchDir() {
        // The counter separates folders within one process and the process id separates processes
        // running side by side. The random number covers a process id that comes round again after
        // a run that left its folder behind.
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("zv-prefs-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    /// Names of everything in the folder (not recursive), sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        // directory_iterator promises no order, so tests can compare the whole list only once it
        // is sorted.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<std::byte> readBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty vector, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) out[i] = static_cast<std::byte>(chars[i]);
    return out;
}

inline void writeBytes(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Writes `v` little-endian at `at` (the store's file format), for tests that forge a file.
inline void putU32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
    // 0x01020304 is stored as 04 03 02 01. The vector must already reach at + 4, since operator[]
    // neither grows nor checks it.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::byte>((v >> (8 * i)) & 0xFFu);
}

}  // namespace zv::prefs_test
