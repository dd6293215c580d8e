/*
 * Widens 16-bit pixels to 8-bit RGB and saves packed RGB rows as a PNG through libpng's simplified
 * API. The two functions share no state: a caller converts its pixels first and then passes the
 * finished triplets on.
 */
#include "Platform/PngFile.h"

#include <png.h>

#include <system_error>

namespace Platform {

void PixelToRgb(uint16_t pixel, PixelFormat format, uint8_t rgb[3])
{
    const uint32_t p = pixel;
    const bool is555 = format == PixelFormat::RGB555;
    const uint32_t r = is555 ? (p >> 10) & 31 : (p >> 11) & 31;
    const uint32_t g = is555 ? (p >> 5) & 31 : (p >> 5) & 63;
    const uint32_t b = p & 31;
    // The top bits refill the low ones, so full scale stays full: 31 gives 248 | 7 = 255, and 16
    // gives 128 | 4 = 132.
    rgb[0] = static_cast<uint8_t>(r << 3 | r >> 2);
    rgb[1] = static_cast<uint8_t>(is555 ? (g << 3 | g >> 2) : (g << 2 | g >> 4));
    rgb[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

bool WritePngRgb(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb,
                 std::string& error)
{
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "no picture to write to " + path.string();
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails and gives the
    // reason.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 means tightly packed rows, top row first.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = "cannot write " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace Platform
