/*
 * Turns the bytes of a picture file into 8-bit RGBA pixels and uploads them as a texture wrapped
 * in an image. LoadImage drives the path: DecodeImageFile reads the file and picks a decoder, then
 * ApplyMask and CutFrames adjust the pixels before the renderer gets them. Both decoders have the
 * same shape: the outer function owns the library structures, buffers and message, while an inner
 * one calls the C library under setjmp. An error callback stores its text and jumps back, so the
 * outer function can free the structures and return a failure. LoadImage needs a renderer,
 * decoding does not.
 */
#include "framework/resources/ImageLoading.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
// jpeglib.h needs FILE from <cstdio> first.
#include <jpeglib.h>
#include <jerror.h>

namespace
{
// Larger files are not pictures this game ships; refusing them early keeps a bad path from eating memory.
constexpr std::size_t MaxImageFileBytes = 128u << 20;

bool SizeAcceptable(std::uint32_t width, std::uint32_t height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

// ---- PNG ----

// Everything the libpng callbacks touch. It is built before setjmp and outlives any longjmp back to it.
struct TPngReadState
{
    const std::vector<std::uint8_t>* bytes = nullptr;
    // Never exceeds bytes->size(), because PngRead advances it only after checking the requested
    // length.
    std::size_t position = 0;
    char message[200] = {};
    jmp_buf jump;
};

// libpng requires that an error handler does not return, so this one leaves by longjmp. The text
// is copied first, since the jump abandons the stack frames it may live in.
void PngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<TPngReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown error");
    std::longjmp(state->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep target, png_size_t length)
{
    auto* state = static_cast<TPngReadState*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding length to position, cannot wrap around.
    // png_error ends in PngError's longjmp, so the copy below is not reached for a short file.
    if (length > state->bytes->size() - state->position)
        png_error(png, "the file ends early");
    std::memcpy(target, state->bytes->data() + state->position, length);
    state->position += length;
}

// Asks libpng for 8-bit RGBA whatever the file holds (palette, grey, 16-bit, transparency chunk, interlace).
void RequestRgba(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // A transparency chunk becomes a real alpha channel here, which is why the filler step below
    // is skipped when the chunk is present.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    // Keeps the high byte of each sample: 0xABCD becomes 0xAB.
    if (depth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte to pictures without transparency. A 1-bit grey pixel thus goes
    // from one bit to one byte, then to three equal bytes, then to four.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requests above to info, so that png_get_rowbytes reports the converted row size.
    // Transformations have to be requested before this call.
    png_read_update_info(png, info);
}

// Runs the decode under setjmp. No C++ object is created between setjmp and the end of this function, so a
// longjmp from libpng skips no destructor.
bool ReadPng(png_structp png, png_infop info, TPngReadState& state, TPixels& pixels,
             std::vector<png_bytep>& rows)
{
    // A longjmp from PngError lands here with a non-zero value. The pixels may then be half
    // filled, and DecodePng drops them.
    if (setjmp(state.jump))
        return false;
    // Lets png_read_info itself reject an oversized header.
    png_set_user_limits(png, MaxImageSide, MaxImageSide);
    png_set_read_fn(png, &state, PngRead);
    png_read_info(png, info);
    const std::uint32_t width = png_get_image_width(png, info);
    const std::uint32_t height = png_get_image_height(png, info);
    if (!SizeAcceptable(width, height))
        png_error(png, "the picture's size is out of range");
    RequestRgba(png, info);
    // Proves that the conversions gave four bytes per pixel before libpng writes into the buffer:
    // a width of 100 must give 400 bytes per row. Any other value would make the rows overlap or
    // leave gaps.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unsupported pixel layout");
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    // The row pointers point into pixels.rgba, so they are taken after its resize, which may move
    // the storage. libpng gets them all at once because an interlaced picture visits rows in
    // several passes.
    for (std::uint32_t y = 0; y < height; ++y)
        rows[y] = pixels.Row(static_cast<int>(y));
    png_read_image(png, rows.data());
    // Reads on to the closing chunk, so a file cut off after its last pixel row fails too.
    png_read_end(png, nullptr);
    return true;
}

// ---- JPEG ----

struct TJpegErrorManager
{
    // Must stay the first member: JpegErrorExit casts the library's pointer to this base back to
    // the whole structure.
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// The JPEG counterpart of PngError. libjpeg expects error_exit not to return, and the message
// buffer has the JMSG_LENGTH_MAX size that format_message needs.
void JpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<TJpegErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// libjpeg only warns about damaged data: it fills a file that ends early with grey and decodes damaged blocks
// to noise, then calls the picture done. Those warnings end the decode; harmless ones (an unknown JFIF revision
// or colour transform code) are ignored.
bool IsDamageWarning(int code)
{
    switch (code)
    {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

void JpegMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings and the others trace messages. What does not count as damage is
    // dropped silently, as this function replaces the library's own output.
    if (level < 0 && IsDamageWarning(info->err->msg_code))
        JpegErrorExit(info);
}

// pixels and row belong to DecodeJpeg, so a longjmp out of libjpeg skips no destructor. The two
// early returns write errors.message by hand, because no callback has filled it.
bool ReadJpeg(jpeg_decompress_struct& info, TJpegErrorManager& errors, const std::vector<std::uint8_t>& bytes,
              TPixels& pixels, std::vector<std::uint8_t>& row)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!SizeAcceptable(info.image_width, info.image_height))
    {
        std::snprintf(errors.message, sizeof errors.message, "the picture's size is out of range");
        return false;
    }
    // Has to come after jpeg_read_header, which sets a default, and before jpeg_start_decompress,
    // which acts on it. Grey pictures are expanded to three channels this way.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
    {
        std::snprintf(errors.message, sizeof errors.message, "unsupported colour layout");
        return false;
    }
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    row.resize(static_cast<std::size_t>(pixels.width) * 3);
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rowPointer = row.data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        std::uint8_t* target = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
        {
            // Widens three bytes to four: pixel 2 comes from row bytes 6 to 8 and goes to target
            // bytes 8 to 10, with byte 11 set opaque.
            target[x * 4] = row[x * 3];
            target[x * 4 + 1] = row[x * 3 + 1];
            target[x * 4 + 2] = row[x * 3 + 2];
            target[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool IsPng(const std::vector<std::uint8_t>& bytes)
{
    // The length test comes first because png_sig_cmp reads eight bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Copies frames first .. first + count - 1 of a strip into a picture of their own, keeping the number of columns
// so that frame n of the result sits where the image's frame arithmetic expects it.
TPixels CutFrames(const TPixels& source, int frameWidth, int frameHeight, int first, int count)
{
    const int columns = source.width / frameWidth;
    // Rounds up to whole rows. With 5 columns, first 3 and count 7 this gives 2 rows: result frame
    // 0 comes from source column 3 of row 0, and result frame 2 from column 0 of row 1.
    const int rows = (count + columns - 1) / columns;
    TPixels result;
    // Fewer frames than columns fit in a single row, so the narrower width does not change where a
    // frame sits.
    result.width = std::min(count, columns) * frameWidth;
    result.height = rows * frameHeight;
    // The zero fill leaves unused cells of the last row transparent; 7 frames in 2 rows of 5 leave
    // three.
    result.rgba.assign(static_cast<std::size_t>(result.width) * result.height * 4, 0);
    for (int index = 0; index < count; ++index)
    {
        const int from = first + index;
        const int sourceX = from % columns * frameWidth;
        const int sourceY = from / columns * frameHeight;
        const int targetX = index % columns * frameWidth;
        const int targetY = index / columns * frameHeight;
        for (int line = 0; line < frameHeight; ++line)
            std::memcpy(result.Row(targetY + line) + targetX * 4, source.Row(sourceY + line) + sourceX * 4,
                        static_cast<std::size_t>(frameWidth) * 4);
    }
    return result;
}
} // namespace

TResult<TPixels> DecodePng(const std::vector<std::uint8_t>& bytes)
{
    if (!IsPng(bytes))
        return TResult<TPixels>::Failure("not a PNG file");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return TResult<TPixels>::Failure("the PNG reader could not start");
    png_infop info = png_create_info_struct(png);
    TPngReadState state;
    state.bytes = &bytes;
    // Installed before any reading starts, so that ReadPng's failures reach state and its jump
    // point.
    png_set_error_fn(png, &state, PngError, PngWarning);
    TPixels pixels;
    std::vector<png_bytep> rows;
    const bool ok = info && ReadPng(png, info, state, pixels, rows);
    // Runs on success and failure alike. The message stays usable afterwards because it lives in
    // state, not in libpng's memory.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return TResult<TPixels>::Failure(std::string("broken PNG file: ") + state.message);
    return pixels;
}

TResult<TPixels> DecodeJpeg(const std::vector<std::uint8_t>& bytes)
{
    if (!IsJpeg(bytes))
        return TResult<TPixels>::Failure("not a JPEG file");
    // Zeroed so that jpeg_destroy_decompress below also works when jpeg_create_decompress fails
    // part way. The error manager is attached first, as creation can already report errors.
    jpeg_decompress_struct info{};
    TJpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.emit_message = JpegMessage;
    TPixels pixels;
    std::vector<std::uint8_t> row;
    const bool ok = ReadJpeg(info, errors, bytes, pixels, row);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return TResult<TPixels>::Failure(std::string("broken JPEG file: ") + errors.message);
    return pixels;
}

TResult<TPixels> DecodeImageFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!FileSystem::ReadFile(FileSystem::ResolveNoCase(path), bytes, MaxImageFileBytes))
        return TResult<TPixels>::Failure(path + ": cannot read the file");
    TResult<TPixels> decoded = IsPng(bytes)    ? DecodePng(bytes)
                               : IsJpeg(bytes) ? DecodeJpeg(bytes)
                                               : TResult<TPixels>::Failure("neither a PNG nor a JPEG file");
    if (!decoded)
        return TResult<TPixels>::Failure(path + ": " + decoded.Error());
    return decoded;
}

void ApplyMask(TPixels& pixels)
{
    // Adding 3 to index, instead of subtracting from the size, keeps an empty picture from
    // wrapping around. The match is exact: (1, 0, 0) keeps its alpha.
    for (std::size_t index = 0; index + 3 < pixels.rgba.size(); index += 4)
        if (pixels.rgba[index] == 0 && pixels.rgba[index + 1] == 0 && pixels.rgba[index + 2] == 0)
            pixels.rgba[index + 3] = 0;
}

TResult<TImageRef> LoadImage(const std::string& path, int flags, int frameWidth, int frameHeight, int first,
                             int count)
{
    TRenderer* target = Game ? Game->Renderer() : nullptr;
    if (!target)
        return TResult<TImageRef>::Failure(path + ": there is no drawing target yet");
    TResult<TPixels> decoded = DecodeImageFile(path);
    if (!decoded)
        return TResult<TImageRef>::Failure(decoded.Error());
    Game->LoadStats.CountDecode(FileSystem::ResolveNoCase(path), TLoadStats::TKind::Image);
    TPixels& pixels = decoded.Value();
    // Default is -1, which has every bit set, so it must be excluded before the Masked bit is
    // tested.
    if (flags != ImageFlags::Default && (flags & ImageFlags::Masked))
        ApplyMask(pixels);

    // A count of 2 or more without a frame size still counts as a strip, and then fails the frame
    // size check below.
    const bool strip = count >= 2 || (frameWidth > 0 && frameHeight > 0);
    if (!strip)
    {
        frameWidth = pixels.width;
        frameHeight = pixels.height;
        first = 0;
        count = 1;
    }
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth > pixels.width || frameHeight > pixels.height)
        return TResult<TImageRef>::Failure(path + ": frame size " + std::to_string(frameWidth) + "x" +
                                           std::to_string(frameHeight) + " does not fit the picture");
    // Partial frames at the right and bottom edges do not count: 130x64 with 32x32 frames holds 4
    // * 2 = 8. First 6 with count 3 asks for 9 and fails. The 64-bit sum cannot overflow.
    const long long available = static_cast<long long>(pixels.width / frameWidth) * (pixels.height / frameHeight);
    if (count < 1 || first < 0 || first + static_cast<long long>(count) > available)
        return TResult<TImageRef>::Failure(path + ": the picture holds only " + std::to_string(available) +
                                           " frames");
    // After the cut the wanted frames start at 0, so TImage needs no first frame. A strip that
    // already starts at 0 is uploaded whole, and count alone limits it.
    if (strip && first > 0)
        pixels = CutFrames(pixels, frameWidth, frameHeight, first, count);

    const TTextureId texture = target->CreateTexture(pixels);
    if (texture == NoTexture)
        return TResult<TImageRef>::Failure(path + ": the drawing target refused the picture");
    auto image = std::make_shared<TImage>(texture, pixels.width, pixels.height, frameWidth, frameHeight, count);
    if (Game->AutoMidHandle)
        image->MidHandle();
    return TImageRef(image);
}

TImageRef LoadImageOrFail(const std::string& path, int flags)
{
    TResult<TImageRef> image = LoadImage(path, flags);
    if (!image)
        RaiseFatal("Error loading bitmap " + path);
    return image.Value();
}

TImageRef LoadAnimImageOrFail(const std::string& path, int frameWidth, int frameHeight, int first, int count,
                              int flags)
{
    TResult<TImageRef> image = LoadImage(path, flags, frameWidth, frameHeight, first, count);
    if (!image)
        RaiseFatal("Error loading bitmap " + path);
    return image.Value();
}
