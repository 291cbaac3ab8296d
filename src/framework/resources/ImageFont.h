#pragma once

#include "framework/core/Image.h"
#include "framework/core/Result.h"
#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

enum class TFontSmoothing
{
    Off, // hard-edged glyphs
    On   // anti-aliased glyphs
};

// A font file rasterised at one pixel size into a single glyph texture: the image font that labels, menus and the
// debug overlay draw text with. Text is UTF-8; characters the font or the glyph set lacks take no room.
class TImageFont
{
public:
    // Reads an OpenType or TrueType file (path matched without regard to case); fails when the file is missing,
    // is not a font, or the size is out of range.
    static TResult<std::shared_ptr<TImageFont>> Load(const std::string& path, int pixelSize,
                                                     TFontSmoothing smoothing);
    // As Load, from the bytes of a font file already read; sourceName only names it in messages.
    static TResult<std::shared_ptr<TImageFont>> LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                               const std::string& sourceName, int pixelSize,
                                                               TFontSmoothing smoothing);

    // Draws one line with the top-left of its box at (x, y) in drawing-target units (no wide-screen offset), in
    // the renderer's colour, alpha, blend, scale and rotation; scale and rotation act about (x, y).
    void Draw(const std::string& text, float x, float y) const;
    // The advance width of the text, kerning included, at scale 1.
    float TextWidth(const std::string& text) const;
    // The height of a line of text (the font's ascent plus descent), at scale 1.
    float TextHeight() const { return lineHeight; }
    int PixelSize() const { return pixelSize; }
    bool HasGlyph(int codePoint) const { return glyphs.count(codePoint) > 0; }

    struct TGlyph
    {
        TRectI source;     // in the glyph texture; empty for blank glyphs such as the space
        float left = 0;    // from the pen position to the bitmap's left edge
        float top = 0;     // from the top of the line box to the bitmap's top edge
        float advance = 0; // pen movement after the glyph
    };

private:
    friend class TImageFontBuilder;
    float Kerning(int left, int right) const;

    TImageRef texture;
    std::map<int, TGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kerning; // key: left code point << 32 | right code point
    float lineHeight = 0;
    int pixelSize = 0;
};
