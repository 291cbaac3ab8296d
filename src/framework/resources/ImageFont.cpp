/*
 * Turns a font file into one texture of glyphs and draws text from it. Load reads the bytes,
 * LoadFromMemory opens them with FreeType, and TImageFontBuilder renders, packs, paints and
 * uploads the glyphs before copying their metrics and kerning into the font. FreeType is needed
 * only while loading; Draw and TextWidth work from the stored maps. A renderer must exist before a
 * font is loaded, as the glyph texture is created on it.
 */
#include "framework/resources/ImageFont.h"

#include "framework/core/Game.h"
#include "framework/resources/ImageLoading.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
constexpr int MaxPixelSize = 512;
// 32 shifted left by 20 is 33,554,432 bytes, or 32 MiB.
constexpr std::size_t MaxFontFileBytes = 32u << 20;
// The empty pixel around a glyph keeps filtered drawing from picking up the edge of its neighbour.
constexpr int GlyphPadding = 1;

// The characters rasterised up front: Latin-1 and the typographic punctuation that English text uses.
constexpr std::array<std::pair<int, int>, 8> GlyphRanges{{
    {0x20, 0x7E},
    {0xA0, 0xFF},
    {0x152, 0x153},
    {0x2013, 0x2014},
    {0x2018, 0x201E},
    {0x2022, 0x2022},
    {0x2026, 0x2026},
    {0x20AC, 0x20AC},
}};

// Both halves go through 32 bits unsigned first, since a negative right value would otherwise
// spread its sign over the left half. The pair 0x41, 0x56 gives 0x0000004100000056.
std::uint64_t PairKey(int left, int right)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
           static_cast<std::uint32_t>(right);
}

// One rendered glyph before packing: coverage bytes, one per pixel.
struct TRenderedGlyph
{
    int codePoint = 0;
    // The font's own number for the glyph. FreeType's kerning is asked by this index, while the
    // finished font is keyed by code point.
    unsigned glyphIndex = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    // RenderGlyph fills all but the source rectangle, which PackGlyphs sets once the glyph has a
    // place.
    TImageFont::TGlyph metrics;
};

// Owns the FreeType objects for the length of one load.
class TFreeTypeFace
{
public:
    TFreeTypeFace() = default;
    // Copies are forbidden because two owners would release the same handles twice.
    TFreeTypeFace(const TFreeTypeFace&) = delete;
    TFreeTypeFace& operator=(const TFreeTypeFace&) = delete;
    ~TFreeTypeFace()
    {
        // The face is released before its library, as closing the library destroys the faces it
        // still holds. The null tests cover a load that stopped before either was created.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::vector<std::uint8_t> CopyCoverage(const FT_Bitmap& bitmap)
{
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
    // Rows are stepped by the pitch, not the width, because a row may be padded and a monochrome
    // row packs several pixels into a byte.
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t value = 0;
            // Monochrome bitmaps hold eight pixels per byte, leftmost in the highest bit. Pixel 10
            // is in byte 10 >> 3 = 1 under the mask 0x80 >> 2 = 0x20, and becomes 0 or 255 so both
            // modes give the same kind of coverage.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                value = row[x];
            coverage[static_cast<std::size_t>(y) * width + x] = value;
        }
    }
    return coverage;
}

bool RenderGlyph(FT_Face face, int codePoint, TFontSmoothing smoothing, float ascender, TRenderedGlyph& glyph)
{
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(codePoint));
    // Index 0 is FreeType's answer for a character the font lacks. Refusing it keeps the font's
    // placeholder box out of the glyph set.
    if (index == 0)
        return false;
    const bool smooth = smoothing == TFontSmoothing::On;
    // The load target matches the render mode below, so the outline is hinted for the kind of
    // bitmap it will become.
    if (FT_Load_Glyph(face, index, smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO) != 0)
        return false;
    if (FT_Render_Glyph(face->glyph, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    glyph.codePoint = codePoint;
    glyph.glyphIndex = index;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    // The bitmap belongs to the face's single glyph slot, which the next load overwrites, so the
    // pixels are copied out now.
    glyph.coverage = CopyCoverage(slot->bitmap);
    glyph.metrics.left = static_cast<float>(slot->bitmap_left);
    // FreeType measures bitmap_top upwards from the baseline, while drawing measures down from the
    // line's top. With an ascender of 12 and a bitmap_top of 9, the glyph starts 3 pixels down.
    glyph.metrics.top = ascender - static_cast<float>(slot->bitmap_top);
    // Advances come in 64ths of a pixel: 640 means 10 pixels.
    glyph.metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
    return true;
}

// Places the glyphs on shelves of a texture of the given width; returns the height used, or -1 when a glyph is
// wider than the texture.
int PackGlyphs(std::vector<TRenderedGlyph>& glyphs, int textureWidth)
{
    int x = GlyphPadding;
    int y = GlyphPadding;
    int shelfHeight = 0;
    for (TRenderedGlyph& glyph : glyphs)
    {
        // Blank glyphs take no space in the texture and keep an empty source, by which Draw knows
        // to skip the picture but still advance.
        if (glyph.width == 0 || glyph.height == 0)
            continue;
        if (glyph.width + 2 * GlyphPadding > textureWidth)
            return -1;
        // The right padding must fit too. At x = 500 in a texture 512 wide, a glyph 11 wide ends
        // at exactly 512 and stays, while one 12 wide reaches 513 and opens a new shelf. The new
        // shelf starts below the tallest glyph of the old one.
        if (x + glyph.width + GlyphPadding > textureWidth)
        {
            x = GlyphPadding;
            y += shelfHeight + GlyphPadding;
            shelfHeight = 0;
        }
        glyph.metrics.source = {x, y, glyph.width, glyph.height};
        x += glyph.width + GlyphPadding;
        shelfHeight = std::max(shelfHeight, glyph.height);
    }
    // The last shelf is still open and is added here: one shelf 20 high gives 1 + 20 + 1 = 22.
    // With only blank glyphs the result is 2, so the texture still has a height.
    return y + shelfHeight + GlyphPadding;
}

// White pixels whose alpha is the coverage, so the renderer's colour tints the text.
TPixels PaintAtlas(const std::vector<TRenderedGlyph>& glyphs, int width, int height)
{
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Uncovered pixels are white as well, with alpha 0, so filtering at a glyph's edge does not
    // mix in a dark colour.
    for (std::size_t index = 0; index < pixels.rgba.size(); index += 4)
        pixels.rgba[index] = pixels.rgba[index + 1] = pixels.rgba[index + 2] = 255;
    for (const TRenderedGlyph& glyph : glyphs)
    {
        const TRectI& place = glyph.metrics.source;
        for (int y = 0; y < glyph.height && place.w > 0; ++y)
            for (int x = 0; x < glyph.width; ++x)
                pixels.Row(place.y + y)[(place.x + x) * 4 + 3] =
                    glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
    }
    return pixels;
}
} // namespace

// Turns an open FreeType face into a TImageFont; a friend, so the font keeps no setters.
class TImageFontBuilder
{
public:
    static TResult<std::shared_ptr<TImageFont>> Build(FT_Face face, int pixelSize, TFontSmoothing smoothing,
                                                      const std::string& path)
    {
        using TFontResult = TResult<std::shared_ptr<TImageFont>>;
        // Face metrics are in 64ths of a pixel and the descender is negative below the baseline,
        // hence the minus. Both are rounded up to whole pixels: 11.3 and 2.6 become 12 and 3, a
        // line height of 15.
        const float ascender = std::ceil(static_cast<float>(face->size->metrics.ascender) / 64.0f);
        const float descender = std::ceil(static_cast<float>(-face->size->metrics.descender) / 64.0f);

        std::vector<TRenderedGlyph> rendered;
        // Characters the font cannot supply are left out quietly; only a font with none of them
        // fails.
        for (const auto& [first, last] : GlyphRanges)
            for (int codePoint = first; codePoint <= last; ++codePoint)
                if (TRenderedGlyph glyph; RenderGlyph(face, codePoint, smoothing, ascender, glyph))
                    rendered.push_back(std::move(glyph));
        if (rendered.empty())
            return TFontResult::Failure(path + ": the font has none of the game's characters");

        // Sizes up to 24 get 512 pixels, 25 to 64 get 1024 and larger ones 2048. The height is
        // whatever the packing used.
        const int textureWidth = pixelSize > 64 ? 2048 : pixelSize > 24 ? 1024 : 512;
        const int textureHeight = PackGlyphs(rendered, textureWidth);
        if (textureHeight < 0 || textureHeight > MaxImageSide)
            return TFontResult::Failure(path + ": glyphs of size " + std::to_string(pixelSize) +
                                        " do not fit one texture");
        TRenderer* target = Game ? Game->Renderer() : nullptr;
        if (!target)
            return TFontResult::Failure(path + ": there is no drawing target yet");
        const TTextureId texture = target->CreateTexture(PaintAtlas(rendered, textureWidth, textureHeight));
        if (texture == NoTexture)
            return TFontResult::Failure(path + ": the drawing target refused the glyph texture");

        auto font = std::make_shared<TImageFont>();
        font->texture =
            std::make_shared<TImage>(texture, textureWidth, textureHeight, textureWidth, textureHeight, 1);
        font->lineHeight = ascender + descender;
        font->pixelSize = pixelSize;
        // Metrics are copied only after PackGlyphs has run, since the source rectangles are not
        // set before that.
        for (const TRenderedGlyph& glyph : rendered)
            font->glyphs[glyph.codePoint] = glyph.metrics;
        ReadKerning(face, rendered, *font);
        return font;
    }

private:
    // Only the classic kerning table is read; fonts that keep their kerning elsewhere are drawn without it.
    static void ReadKerning(FT_Face face, const std::vector<TRenderedGlyph>& glyphs, TImageFont& font)
    {
        if (!FT_HAS_KERNING(face))
            return;
        // Tries every ordered pair, as A before V may differ from V before A. GlyphRanges spans
        // 205 characters, so that is at most 42,025 queries. Zero results are not stored, and
        // Kerning reads a missing pair as 0.
        for (const TRenderedGlyph& left : glyphs)
            for (const TRenderedGlyph& right : glyphs)
            {
                FT_Vector delta{};
                if (FT_Get_Kerning(face, left.glyphIndex, right.glyphIndex, FT_KERNING_DEFAULT, &delta) == 0 &&
                    delta.x != 0)
                    font.kerning[PairKey(left.codePoint, right.codePoint)] = static_cast<float>(delta.x) / 64.0f;
            }
    }
};

TResult<std::shared_ptr<TImageFont>> TImageFont::Load(const std::string& path, int pixelSize,
                                                      TFontSmoothing smoothing)
{
    std::vector<std::uint8_t> bytes;
    if (!FileSystem::ReadFile(FileSystem::ResolveNoCase(path), bytes, MaxFontFileBytes))
        return TResult<std::shared_ptr<TImageFont>>::Failure(path + ": cannot read the file");
    return LoadFromMemory(bytes, path, pixelSize, smoothing);
}

TResult<std::shared_ptr<TImageFont>> TImageFont::LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                                const std::string& sourceName, int pixelSize,
                                                                TFontSmoothing smoothing)
{
    using TFontResult = TResult<std::shared_ptr<TImageFont>>;
    // Tested before the size is cast to unsigned below, where a negative value would turn into a
    // huge one.
    if (pixelSize < 1 || pixelSize > MaxPixelSize)
        return TFontResult::Failure(sourceName + ": font size " + std::to_string(pixelSize) +
                                    " is not between 1 and " + std::to_string(MaxPixelSize));
    // Its destructor releases the library and face on every return below, so the failure paths
    // need no clean-up.
    TFreeTypeFace freeType;
    if (FT_Init_FreeType(&freeType.library) != 0)
        return TFontResult::Failure(sourceName + ": the font renderer could not start");
    // FreeType reads the face from the caller's bytes, which outlive freeType.
    if (FT_New_Memory_Face(freeType.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &freeType.face) != 0)
        return TFontResult::Failure(sourceName + ": not a font file");
    // A width of 0 tells FreeType to use the height for both. This must come before Build, which
    // reads the metrics of the chosen size.
    if (FT_Set_Pixel_Sizes(freeType.face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return TFontResult::Failure(sourceName + ": the font cannot be drawn at size " + std::to_string(pixelSize));
    return TImageFontBuilder::Build(freeType.face, pixelSize, smoothing, sourceName);
}

float TImageFont::Kerning(int left, int right) const
{
    if (kerning.empty())
        return 0;
    const auto found = kerning.find(PairKey(left, right));
    return found != kerning.end() ? found->second : 0.0f;
}

void TImageFont::Draw(const std::string& text, float x, float y) const
{
    TRenderer* target = Game ? Game->Renderer() : nullptr;
    if (!target || !texture)
        return;
    float pen = 0;
    // No glyph has code point 0, so the first character finds no kerning pair.
    int previous = 0;
    for (const int codePoint : Utf8::Decode(text))
    {
        const auto found = glyphs.find(codePoint);
        // A skipped character leaves previous alone, so the glyphs on either side of it are kerned
        // with each other.
        if (found == glyphs.end())
            continue;
        // Kerning moves the pen before the glyph is placed. With the pen at 10, kerning -2 and
        // left 1, the handle is -9 and the glyph appears 9 pixels right of x.
        pen += Kerning(previous, codePoint);
        const TGlyph& glyph = found->second;
        // Every glyph is placed through its handle relative to the text's origin, so the renderer's scale and
        // rotation turn the whole line about (x, y) rather than each glyph about its own corner.
        if (glyph.source.w > 0 && glyph.source.h > 0)
            target->DrawTexture(texture->Texture(), glyph.source, x, y, -(pen + glyph.left), -glyph.top);
        pen += glyph.advance;
        previous = codePoint;
    }
}

// Follows the same steps as Draw, skipped characters and kerning included; a change to one has to
// be made in the other or measured text will not match drawn text. Empty text gives 0.
float TImageFont::TextWidth(const std::string& text) const
{
    float width = 0;
    int previous = 0;
    for (const int codePoint : Utf8::Decode(text))
    {
        const auto found = glyphs.find(codePoint);
        if (found == glyphs.end())
            continue;
        width += Kerning(previous, codePoint) + found->second.advance;
        previous = codePoint;
    }
    return width;
}
