/*
 * Moves pictures between TPixmap and PNG or JPEG data. ReadPng decodes a file straight into a
 * pixmap's memory, while the two encoders build the whole file in memory and Write passes the
 * bytes to TOutputFile. Both libraries report fatal errors through callbacks that must not return;
 * here these throw, so the cleanup lies in destructors and catch blocks.
 */
#include "ImageFiles.h"

#include "OutputFile.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// Releases the libpng structures however ReadPng is left, by return or by exception.
struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The error pointer is the string given when the png structure was created; it starts the message
// and must live as long as that structure.
void ThrowPngError(png_structp png, png_const_charp message)
{
    auto* where = static_cast<std::string*>(png_get_error_ptr(png));
    throw std::runtime_error(*where + ": " + message);
}

// libpng hands over its output piece by piece; the io pointer is the byte vector set in EncodePng.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Keeps the dot, so "Sheet.PNG" gives ".png"; a path without a dot gives an empty string.
std::string LowerExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

} // namespace

namespace ImageFiles {

TPixmap ReadPng(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    // Declared before state, so it is still alive when the png structure is destroyed.
    std::string where = path;
    PngReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &where, ThrowPngError, nullptr);
    state.info = png_create_info_struct(state.png);
    png_init_io(state.png, file.get());
    png_read_info(state.png, state.info);
    // Together these four settings turn every PNG kind into 8-bit RGBA: palettes and low bit
    // depths are expanded, 16-bit channels cut to 8, gray spread over three channels, and alpha
    // 255 added where there is none. TPixmap has exactly four bytes a pixel, so leaving one out
    // would break the row layout.
    png_set_expand(state.png);
    png_set_strip_16(state.png);
    png_set_gray_to_rgb(state.png);
    png_set_add_alpha(state.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(state.png, state.info);
    const int width = static_cast<int>(png_get_image_width(state.png, state.info));
    const int height = static_cast<int>(png_get_image_height(state.png, state.info));
    TPixmap pixmap(width, height);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        // libpng decodes directly into the pixmap's rows. It needs all of them at once because an
        // interlaced file visits each row several times.
        rows[y] = pixmap.Pixel(0, y);
    }
    png_read_image(state.png, rows.data());
    png_read_end(state.png, nullptr);
    return pixmap;
}

std::vector<unsigned char> EncodePng(const TPixmap& pixmap)
{
    std::vector<unsigned char> bytes;
    std::string where = "png encoder";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &where, ThrowPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    try {
        png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
        png_set_compression_level(png, 9);
        png_set_filter(png, 0, PNG_ALL_FILTERS);
        png_set_IHDR(png, info, pixmap.Width(), pixmap.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < pixmap.Height(); ++y) {
            png_write_row(png, const_cast<png_bytep>(pixmap.Pixel(0, y)));
        }
        png_write_end(png, nullptr);
    } catch (...) {
        // The structures are plain C objects, so they must be freed by hand before the error
        // travels on.
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<unsigned char> EncodeJpeg(const TPixmap& pixmap, int quality)
{
    jpeg_compress_struct compress {};
    jpeg_error_mgr errors {};
    compress.err = jpeg_std_error(&errors);
    // The handler libjpeg installs by default ends the whole process, so it is replaced by one
    // that throws.
    errors.error_exit = [](j_common_ptr info) {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        throw std::runtime_error(std::string("jpeg encoder: ") + message);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&compress);
    try {
        jpeg_mem_dest(&compress, &buffer, &size);
        compress.image_width = static_cast<JDIMENSION>(pixmap.Width());
        compress.image_height = static_cast<JDIMENSION>(pixmap.Height());
        compress.input_components = 3;
        compress.in_color_space = JCS_RGB;
        // The defaults depend on the colour space set above and would overwrite the quality and
        // coding choices, hence the order.
        jpeg_set_defaults(&compress);
        jpeg_set_quality(&compress, quality, TRUE);
        compress.optimize_coding = TRUE;
        compress.write_JFIF_header = TRUE;
        jpeg_start_compress(&compress, TRUE);
        std::vector<unsigned char> row(static_cast<size_t>(pixmap.Width()) * 3);
        // jpeg_write_scanlines advances next_scanline, which drives this loop.
        while (compress.next_scanline < compress.image_height) {
            for (int x = 0; x < pixmap.Width(); ++x) {
                const uint8_t* p = pixmap.Pixel(x, static_cast<int>(compress.next_scanline));
                for (int c = 0; c < 3; ++c) {
                    // Multiplies by alpha with rounding, which is the same as laying the pixel
                    // over black: 200 at alpha 128 becomes (25600 + 127) / 255 = 100, and at alpha
                    // 255 the value is unchanged.
                    row[x * 3 + c] = static_cast<unsigned char>((p[c] * p[3] + 127) / 255);
                }
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&compress, rows, 1);
        }
        jpeg_finish_compress(&compress);
    } catch (...) {
        jpeg_destroy_compress(&compress);
        free(buffer);
        throw;
    }
    jpeg_destroy_compress(&compress);
    // jpeg_mem_dest allocates the buffer but leaves it to the caller, so it is copied and then
    // freed.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

// The extension is compared in lower case. jpegQuality has no effect on a PNG.
void Write(const std::string& path, const TPixmap& pixmap, int jpegQuality)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".png") {
        TOutputFile::Write(path, EncodePng(pixmap));
    } else if (extension == ".jpg" || extension == ".jpeg") {
        TOutputFile::Write(path, EncodeJpeg(pixmap, jpegQuality));
    } else {
        throw std::runtime_error(path + ": output must end in .png, .jpg or .jpeg");
    }
}

} // namespace ImageFiles
