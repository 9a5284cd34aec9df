#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class PngFile {
public:
    // `rgba` holds rows from the top, four bytes a pixel.
    static bool write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
                      std::string& error);
};

} // namespace platform
