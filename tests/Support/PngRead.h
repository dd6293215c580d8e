// Reads a PNG file back as 8-bit RGB triplets, for tests of written frames.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace TestSupport {

// Empty when the file cannot be read.
inline std::vector<uint8_t> ReadPngRgb(const std::filesystem::path& path, int& w, int& h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
        return {};
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return rgb;
}

// The resolution a PNG file says, in pixels per metre; 0 when it says none
// or cannot be read.
inline void ReadPngResolution(const std::filesystem::path& path, png_uint_32& x, png_uint_32& y)
{
    x = y = 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        int unit = 0;
        png_get_pHYs(png, info, &x, &y, &unit);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
}

// The red, green and blue of a written frame's pixel, -1 for a frame that is
// not a whole screen.
inline std::vector<int> FrameRgbAt(const std::filesystem::path& png, int x, int y)
{
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ReadPngRgb(png, w, h);
    if (w != 640 || h != 480)
        return {-1, -1, -1};
    const size_t at = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

} // namespace TestSupport
