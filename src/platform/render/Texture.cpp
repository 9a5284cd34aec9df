/*
 * Holds an image in memory as RGBA bytes, filled with one colour, written pixel by pixel or loaded
 * from disk. Each texture takes its own id when made, and setPixel() raises the version so that
 * the changed pixels can be noticed.
 */
#include "render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <stb_image.h>

namespace platform {
namespace {
std::uint64_t nextId() {
    // Atomic, so textures made on different threads still get different ids; the first is 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(nextId()),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

glm::vec4 Texture::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return glm::vec4(pixels_[static_cast<std::size_t>(y) * width_ + x]) / 255.0f;
}

void Texture::setPixel(int x, int y, const glm::vec4& c) {
    // Writes outside are dropped, whereas reads outside give the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)};
    ++version_;
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1); // our rows run bottom to top
    // The 4 asks for RGBA whatever the file holds, matching the copy below.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read the image " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::memcpy(texture->pixels(), data, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return texture;
}

} // namespace platform
