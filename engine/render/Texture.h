#pragma once
// An RGBA image for meshes and UI sprites: loaded from PNG or made from pixels in memory. The pixels
// stay in memory (headless runs and tests read them); the GPU copy is made on first draw and
// refreshed after apply().
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Texture {
public:
    enum class Filter { Point, Bilinear, Trilinear };
    enum class Wrap { Repeat, Clamp };

    /// A texture of `width` x `height` filled with one colour (components 0..1).
    Texture(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Reads a PNG (or any format stb_image reads); nullptr with `error` on a missing or bad file.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& path, std::string& error);
    /// Decodes a PNG (or another image stb reads) held in memory; refuses images over kMaxSide.
    static std::shared_ptr<Texture> decodePng(const std::vector<uint8_t>& bytes, std::string& error);
    static constexpr int kMaxSide = 8192;
    /// From 8-bit RGBA rows, top row first; nullptr with `error` when the size does not match.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    /// Pixel (x from the left, y from the top); out-of-range coordinates are clamped.
    glm::vec4 getPixel(int x, int y) const;
    void setPixel(int x, int y, const glm::vec4& c);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Replaces all pixels (same size); false when the byte count is wrong.
    bool setPixels(std::vector<uint8_t> rgba);
    /// Sends pixel changes to the GPU on the next draw.
    void apply() { ++version_; }

    Filter filter = Filter::Trilinear;
    Wrap wrap = Wrap::Repeat;

    /// The GL texture, uploaded when needed (GL context current).
    uint32_t glTexture();

private:
    void releaseGpu();
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t uploaded_ = 0;
    uint32_t id_ = 0;
    uint32_t glGeneration_ = 0;
};

/// The next smaller mip level of RGBA rows: each texel the mean of the 2x2 below it (odd sizes
/// round down, a side of one stays one). Returns the new size.
glm::ivec2 halveMipLevel(const std::vector<uint8_t>& rgba, const glm::ivec2& size, std::vector<uint8_t>& out);

}  // namespace zv
