#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// An RGBA8 image in memory, readable and writable by game code; the renderer uploads it again
// whenever its version changes. Rows run bottom to top, so pixel (0, 0) is at texture
// coordinate (0, 0).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    glm::vec4 getPixel(int x, int y) const;
    void setPixel(int x, int y, const glm::vec4& color);
    glm::u8vec4* pixels() { return pixels_.data(); }
    const glm::u8vec4* pixels() const { return pixels_.data(); }
    // Call after writing through pixels().
    void markChanged() { ++version_; }

    bool linearFilter = true;
    bool mipmaps = false;

    // A PNG (or any format stb_image reads); null with `error` set when it cannot be read.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file, std::string& error);

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<glm::u8vec4> pixels_;
};

} // namespace platform
