/*
 * Saves raw RGBA pixels as a PNG through stb_image_write, telling of failure by false and a
 * message.
 */
#include "render/PngFile.h"

#include <stb_image_write.h>

namespace platform {

bool PngFile::write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
                    std::string& error) {
    // stb gets only a pointer, so a short buffer would be read past its end.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "cannot write " + file.string() + ": the image is smaller than its size";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the image " + file.string();
        return false;
    }
    return true;
}

} // namespace platform
