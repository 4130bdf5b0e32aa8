#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <climits>

#include "engine/core/BoundedFile.h"

#include "engine/render/detail/GlContext.h"

namespace zv {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A PNG's chunks, each of them inside the file, up to its end chunk. The decoder grows its buffer
// to a chunk's stated length before it reads the chunk: a 1.7 KB file that states 1.5 GB made it
// ask for 2 GB. Other formats are left to the decoder.
bool pngChunksFit(const std::vector<uint8_t>& bytes, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
    size_t at = 8;
    while (true) {
        if (bytes.size() - at < 12) {
            error = "the PNG ends inside a chunk's header, before its end chunk";
            return false;
        }
        uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
                          uint32_t{bytes[at + 3]};
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > bytes.size() - at - 12) {
            error = "the PNG's " + type + " chunk states " + std::to_string(length) + " bytes, more than the file holds";
            return false;
        }
        at += 12 + static_cast<size_t>(length);
        if (type == "IEND") return true;
    }
}
}  // namespace

glm::ivec2 halveMipLevel(const std::vector<uint8_t>& rgba, const glm::ivec2& size, std::vector<uint8_t>& out) {
    glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    out.resize(static_cast<size_t>(half.x) * static_cast<size_t>(half.y) * 4);
    auto at = [&](int x, int y, int c) {
        x = std::min(x, size.x - 1);
        y = std::min(y, size.y - 1);
        return static_cast<unsigned>(rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < half.y; ++y)
        for (int x = 0; x < half.x; ++x)
            for (int c = 0; c < 4; ++c) {
                // The 2x2 box under the texel (a side of one stays one texel wide).
                int x0 = x * 2, y0 = y * 2, x1 = size.x > 1 ? x0 + 1 : x0, y1 = size.y > 1 ? y0 + 1 : y0;
                unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out[(static_cast<size_t>(y) * static_cast<size_t>(half.x) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return half;
}

Texture::Texture(int width, int height, const glm::vec4& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) return;  // resize zeroed them
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
}

Texture::~Texture() { releaseGpu(); }

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& path, std::string& error) {
    std::string why;
    auto bytes = readFileBytes(path, file_limits::kImage, why);
    if (!bytes) {
        error = "the image " + path.string() + " " + why;
        return nullptr;
    }
    auto t = decodePng(*bytes, error);
    if (!t) {
        error = "cannot read the image " + path.string() + ": " + error;
        return nullptr;
    }
    t->name_ = path.stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::decodePng(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    const int len = static_cast<int>(bytes.size());
    if (!pngChunksFit(bytes, error)) return nullptr;
    int w = 0, h = 0, n = 0;
    // The header first: a few bytes can claim an image of gigapixels.
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n)) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not an image";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "the image is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(kMaxSide) + " pixels on a side";
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown reason";
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, t->pixels_.begin());
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "pixel data does not match a " + std::to_string(width) + "x" + std::to_string(height) + " RGBA image";
        return nullptr;
    }
    // Made 1x1 and given the pixels: a fill of the whole size first would be thrown away (the
    // UI's 4 MB glyph atlas comes this way at start-up).
    auto t = std::make_shared<Texture>(1, 1);
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

glm::vec4 Texture::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::setPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

bool Texture::setPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = std::move(rgba);
    apply();
    return true;
}

void Texture::releaseGpu() {
    if (id_ && gl::usable(glGeneration_)) glDeleteTextures(1, &id_);
    id_ = 0;
    uploaded_ = 0;
}

uint32_t Texture::glTexture() {
    if (glGeneration_ != gl::generation()) {
        releaseGpu();
        glGeneration_ = gl::generation();
    }
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    if (uploaded_ != version_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows are kept top first; GL expects the bottom row first, so v = 0 is the image's bottom.
        const size_t row = static_cast<size_t>(width_) * 4;
        const bool mips = filter == Filter::Trilinear;
        std::vector<uint8_t> flipped;
        if (mips) {
            // The smaller levels are made from the flipped image.
            flipped.resize(pixels_.size());
            for (int y = 0; y < height_; ++y)
                std::copy_n(&pixels_[static_cast<size_t>(y) * row], row, &flipped[static_cast<size_t>(height_ - 1 - y) * row]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        } else {
            // Row by row into place: no flipped copy to allocate and fill first (the UI's 4 MB glyph
            // atlas is uploaded before the first frame).
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            for (int y = 0; y < height_; ++y)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height_ - 1 - y, width_, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                &pixels_[static_cast<size_t>(y) * row]);
        }
        // The smaller levels are made here rather than by glGenerateMipmap, whose work in a
        // software driver follows the texture's sampling state (with anisotropy it crawled).
        int levels = 1;
        if (mips) {
            glm::ivec2 size(width_, height_);
            std::vector<uint8_t> level = std::move(flipped), next;
            while (size.x > 1 || size.y > 1) {
                size = halveMipLevel(level, size, next);
                level.swap(next);
                glTexImage2D(GL_TEXTURE_2D, levels++, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        GLint minF = filter == Filter::Point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == Filter::Point ? GL_NEAREST : GL_LINEAR);
        GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        uploaded_ = version_;
    }
    return id_;
}

}  // namespace zv
