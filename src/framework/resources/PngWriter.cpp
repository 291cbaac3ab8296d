/*
 * Encodes RGBA pixels as a PNG in memory and, through SavePng, writes the result to disk.
 * EncodePng checks the picture and owns the libpng structures and buffers, while WritePng makes
 * the libpng calls under setjmp. PngWrite collects the output, and PngError stores a message and
 * jumps back, so that EncodePng can clean up and return a failure.
 */
#include "framework/resources/PngWriter.h"

#include "platform/FileSystem.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace
{
struct TPngWriteState
{
    std::vector<std::uint8_t>* output = nullptr;
    char message[200] = {};
    jmp_buf jump;
};

// Must not return to libpng, hence the longjmp; the text is copied into state before the stack
// unwinds.
void PngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<TPngWriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown error");
    std::longjmp(state->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<TPngWriteState*>(png_get_io_ptr(png));
    state->output->insert(state->output->end(), data, data + length);
}

// The output goes to a vector, so there is nothing to flush.
void PngFlush(png_structp) {}

// Runs the encode under setjmp; row holds one converted line and is sized before the jump point is set.
bool WritePng(png_structp png, png_infop info, TPngWriteState& state, const TPixels& pixels,
              TPngChannels channels, int compression, std::vector<std::uint8_t>& row)
{
    // After an error the output may hold part of a file; EncodePng then returns a failure instead
    // of it.
    if (setjmp(state.jump))
        return false;
    const bool alpha = channels == TPngChannels::Rgba;
    const int bytesPerPixel = alpha ? 4 : 3;
    png_set_write_fn(png, &state, PngWrite, PngFlush);
    png_set_compression_level(png, compression);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y)
    {
        const std::uint8_t* source = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            for (int channel = 0; channel < bytesPerPixel; ++channel)
                row[static_cast<std::size_t>(x) * bytesPerPixel + channel] = source[x * 4 + channel];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}
} // namespace

TResult<std::vector<std::uint8_t>> EncodePng(const TPixels& pixels, TPngChannels channels, int compression)
{
    using TBytesResult = TResult<std::vector<std::uint8_t>>;
    // WritePng reads width * 4 bytes per row without further checks, so a mismatched buffer must
    // be stopped here.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return TBytesResult::Failure("the picture is empty or its pixel data does not match its size");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return TBytesResult::Failure("the PNG writer could not start");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> output;
    // Sized for four channels, which is also enough for three.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels.width) * 4);
    TPngWriteState state;
    state.output = &output;
    png_set_error_fn(png, &state, PngError, PngWarning);
    const bool ok = info && WritePng(png, info, state, pixels, channels, compression, row);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        return TBytesResult::Failure(std::string("PNG encoding failed: ") + state.message);
    return output;
}

TStatus SavePng(const TPixels& pixels, const std::string& path, TPngChannels channels)
{
    // The picture is encoded completely before the file system is touched, so an encoding failure
    // leaves the path alone.
    TResult<std::vector<std::uint8_t>> encoded = EncodePng(pixels, channels);
    if (!encoded)
        return TStatus::Failure(path + ": " + encoded.Error());
    std::string error;
    if (!FileSystem::WriteFileAtomic(path, encoded.Value(), error))
        return TStatus::Failure(path + ": " + error);
    return {};
}
