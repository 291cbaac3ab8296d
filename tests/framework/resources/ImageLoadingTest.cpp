#include "framework/resources/ImageLoading.h"

#include "framework/core/Fatal.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

namespace
{
// A baseline JPEG of a flat colour, written with libjpeg into memory.
std::vector<std::uint8_t> JpegBytes(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x)
    {
        row[x * 3] = red;
        row[x * 3 + 1] = green;
        row[x * 3 + 2] = blue;
    }
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// A PNG whose header claims the given size, with a correct header checksum, and no picture data.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = PngBytes(GradientPixels(2, 2));
    // Width and height sit at bytes 16..23; the header chunk's CRC follows at 29..32.
    for (int index = 0; index < 4; ++index)
    {
        bytes[16 + index] = static_cast<std::uint8_t>(width >> (24 - 8 * index));
        bytes[20 + index] = static_cast<std::uint8_t>(height >> (24 - 8 * index));
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int index = 12; index < 29; ++index)
    {
        crc ^= bytes[index];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int index = 0; index < 4; ++index)
        bytes[29 + index] = static_cast<std::uint8_t>(crc >> (24 - 8 * index));
    bytes.resize(33);
    return bytes;
}
} // namespace

TEST(ImageLoadingTest, PngRoundTripKeepsEveryPixel)
{
    const TPixels original = GradientPixels(5, 3);
    auto decoded = DecodePng(PngBytes(original));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->rgba, original.rgba);

    // Without alpha the decoder fills in opaque alpha.
    auto opaque = DecodePng(PngBytes(original, TPngChannels::Rgb));
    ASSERT_TRUE(opaque.Ok()) << opaque.Error();
    EXPECT_EQ(opaque->Row(2)[4 * 4], 4 * 16);
    EXPECT_EQ(opaque->Row(2)[4 * 4 + 1], 2 * 16);
    EXPECT_EQ(opaque->Row(2)[4 * 4 + 3], 255);
}

TEST(ImageLoadingTest, JpegDecodesToOpaqueRgba)
{
    auto decoded = DecodeJpeg(JpegBytes(16, 8, 200, 40, 90));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    const std::uint8_t* centre = decoded->Row(4) + 8 * 4;
    EXPECT_NEAR(centre[0], 200, 4);
    EXPECT_NEAR(centre[1], 40, 4);
    EXPECT_NEAR(centre[2], 90, 4);
    EXPECT_EQ(centre[3], 255);
}

TEST(ImageLoadingTest, EveryTruncationOfAPngFails)
{
    const std::vector<std::uint8_t> whole = PngBytes(GradientPixels(7, 5));
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        auto decoded = DecodePng(cut);
        EXPECT_FALSE(decoded.Ok()) << "length " << length;
    }
}

TEST(ImageLoadingTest, CorruptPngDataFails)
{
    std::vector<std::uint8_t> bytes = PngBytes(GradientPixels(7, 5));
    // Flip bits in the compressed picture data (the IDAT chunk follows the 33-byte header).
    for (std::size_t index = 45; index < bytes.size() - 16; index += 3)
        bytes[index] ^= 0x5A;
    auto decoded = DecodePng(bytes);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.Error().find("broken PNG file"), std::string::npos) << decoded.Error();
}

TEST(ImageLoadingTest, TruncatedAndCorruptJpegsFail)
{
    const std::vector<std::uint8_t> whole = JpegBytes(32, 32, 10, 20, 30);
    for (const std::size_t length : {std::size_t{2}, std::size_t{20}, whole.size() / 2, whole.size() - 3})
    {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        auto decoded = DecodeJpeg(cut);
        EXPECT_FALSE(decoded.Ok()) << "length " << length;
    }
    std::vector<std::uint8_t> garbled = whole;
    for (std::size_t index = 2; index < 200 && index < garbled.size(); ++index)
        garbled[index] = 0xFF;
    auto decoded = DecodeJpeg(garbled);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.Error().find("broken JPEG file"), std::string::npos) << decoded.Error();
}

// libjpeg only warns when the scan data is damaged and hands back a picture with grey or noisy blocks.
TEST(ImageLoadingTest, DamagedScanDataFailsInsteadOfDecodingToNoise)
{
    const std::vector<std::uint8_t> whole = JpegBytes(64, 64, 200, 120, 40);
    std::size_t scanStart = 0;
    for (std::size_t index = 0; index + 3 < whole.size(); ++index)
        if (whole[index] == 0xFF && whole[index + 1] == 0xDA)
            scanStart = index + 2 + (static_cast<std::size_t>(whole[index + 2]) << 8 | whole[index + 3]);
    ASSERT_GT(scanStart, 0u);
    const std::size_t scanEnd = whole.size() - 2; // the end-of-image marker stays
    ASSERT_GT(scanEnd, scanStart + 8);
    const std::size_t middle = scanStart + (scanEnd - scanStart) / 2;

    // The scan cut short, the file still closed by its end marker.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(middle));
    cut.insert(cut.end(), whole.end() - 2, whole.end());
    // An end marker in the middle of the scan.
    std::vector<std::uint8_t> marked = whole;
    marked[middle] = 0xFF;
    marked[middle + 1] = 0xD9;
    for (const auto* damaged : {&cut, &marked})
    {
        auto decoded = DecodeJpeg(*damaged);
        ASSERT_FALSE(decoded.Ok()) << (damaged == &cut ? "cut scan" : "marker in the scan");
        EXPECT_NE(decoded.Error().find("broken JPEG file: Corrupt JPEG data"), std::string::npos)
            << decoded.Error();
    }
}

TEST(ImageLoadingTest, HugeDimensionsAreRefusedBeforeDecoding)
{
    auto decoded = DecodePng(PngHeaderOnly(100000, 100000));
    ASSERT_FALSE(decoded.Ok());
    // The same header at a sane size gets past the size check and fails on the missing data instead.
    auto small = DecodePng(PngHeaderOnly(4, 4));
    ASSERT_FALSE(small.Ok());
    EXPECT_NE(decoded.Error(), small.Error());
}

TEST(ImageLoadingTest, FilesArePickedBySignatureNotExtension)
{
    TTempFolder folder;
    const std::string jpegNamedPng = folder.WriteBytes("photo.png", JpegBytes(8, 8, 0, 0, 255));
    const std::string text = folder.Write("notes.png", "hello");
    auto decoded = DecodeImageFile(jpegNamedPng);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded->width, 8);
    auto refused = DecodeImageFile(text);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find(text), std::string::npos);
    EXPECT_FALSE(DecodeImageFile(folder.Root() + "missing.png").Ok());
}

TEST(ImageLoadingTest, MaskTurnsPureBlackTransparent)
{
    TPixels pixels = GradientPixels(2, 2); // (0, 0) is the only pixel with red and green 0...
    pixels.rgba[2] = 0;                    // ...and now blue 0 too: pure black
    ApplyMask(pixels);
    EXPECT_EQ(pixels.rgba[3], 0);
    EXPECT_EQ(pixels.Row(0)[4 + 3], 200);
    EXPECT_EQ(pixels.Row(1)[3], 200);
}

TEST(ImageLoadingTest, LoadImageUploadsOnceAndCutsStripFrames)
{
    TTestGame test;
    TTempFolder folder;
    // Six 2x3 frames in a 6x6 sheet: three columns, two rows.
    const std::string path = folder.WriteBytes("sheet.png", PngBytes(GradientPixels(6, 6)));

    auto whole = LoadImage(path, ImageFlags::Default);
    ASSERT_TRUE(whole.Ok()) << whole.Error();
    EXPECT_EQ(whole.Value()->FrameWidth(), 6);
    EXPECT_EQ(whole.Value()->FrameCount(), 1);
    EXPECT_EQ(test.Renderer().LiveTextureCount(), 1);

    // Frames 2 to 4 are cut into a texture of their own that keeps the three columns: one row of three.
    auto strip = LoadImage(path, ImageFlags::Default, 2, 3, 2, 3);
    ASSERT_TRUE(strip.Ok()) << strip.Error();
    const TImageRef& image = strip.Value();
    EXPECT_EQ(image->FrameCount(), 3);
    EXPECT_EQ(image->TextureWidth(), 6);
    EXPECT_EQ(image->TextureHeight(), 3);
    EXPECT_EQ(image->FrameRect(2).x, 4);
    EXPECT_EQ(test.Renderer().LiveTextureCount(), 2);

    EXPECT_FALSE(LoadImage(path, ImageFlags::Default, 2, 3, 4, 3).Ok()); // frames 4..6 of six
    EXPECT_FALSE(LoadImage(path, ImageFlags::Default, 7, 3, 0, 2).Ok()); // wider than the sheet
}

TEST(ImageLoadingTest, AutomaticCentringAppliesToNewImages)
{
    TTestGame test;
    TTempFolder folder;
    const std::string path = folder.WriteBytes("box.png", PngBytes(GradientPixels(10, 6)));
    auto plain = LoadImage(path, ImageFlags::Default);
    test.game.AutoMidHandle = 1;
    auto centred = LoadImage(path, ImageFlags::Default);
    ASSERT_TRUE(plain.Ok() && centred.Ok());
    EXPECT_EQ(plain.Value()->HandleX(), 0);
    EXPECT_EQ(centred.Value()->HandleX(), 5);
    EXPECT_EQ(centred.Value()->HandleY(), 3);
}

TEST(ImageLoadingTest, LoadImageOrFailRaisesTheBitmapMessage)
{
    TTestGame test;
    TTempFolder folder;
    const std::string path = folder.Root() + "gui/absent.png";
    try
    {
        LoadImageOrFail(path, -1);
        FAIL() << "no error raised";
    }
    catch (const TFatalError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Error loading bitmap " + path);
    }
}
