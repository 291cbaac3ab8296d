/*
 * Turns drawing calls into entries in calls and puts nothing on a screen. Methods that change the
 * viewport, origin or virtual size store the new state first and then go through Record, which
 * copies the current state into the entry. Textures exist only as sizes in textureSizes, under ids
 * that count up and are not reused after DestroyTexture.
 */
#include "platform/RecordingRenderer.h"

TRecordingRenderer::TRecordingRenderer(int outputWidth, int outputHeight)
    : outputWidth(outputWidth), outputHeight(outputHeight)
{
    // The virtual area starts equal to the output, so one virtual unit is one pixel until
    // SetVirtualResolution changes it.
    virtualWidth = outputWidth;
    virtualHeight = outputHeight;
    viewport = {0, 0, outputWidth, outputHeight};
}

// Affects only the reported output size and later ReadPixels frames; the virtual size and viewport
// stay, and no call is recorded.
void TRecordingRenderer::SetOutputSize(int width, int height)
{
    outputWidth = width;
    outputHeight = height;
}

// The returned reference points into calls and may dangle after the next Record, so callers fill
// in their extra fields at once.
TRecordingRenderer::TCall& TRecordingRenderer::Record(TCallKind kind, float x, float y, float width, float height)
{
    TCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.red = colorRed;
    call.green = colorGreen;
    call.blue = colorBlue;
    call.alpha = alpha;
    call.blend = blend;
    call.scaleX = scaleX;
    call.scaleY = scaleY;
    call.rotation = rotation;
    call.origin = origin;
    call.viewport = viewport;
    calls.push_back(std::move(call));
    return calls.back();
}

// Matches the SDL renderer: a new virtual resolution also resets the viewport to the whole of it.
void TRecordingRenderer::SetVirtualResolution(int width, int height)
{
    // A size of zero or less changes no state but is still recorded, with the old viewport.
    if (width > 0 && height > 0)
    {
        virtualWidth = width;
        virtualHeight = height;
        viewport = {0, 0, width, height};
    }
    Record(TCallKind::SetVirtualResolution, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

void TRecordingRenderer::SetViewport(int x, int y, int width, int height)
{
    viewport = {x, y, width, height};
    Record(TCallKind::SetViewport, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
           static_cast<float>(height));
}

void TRecordingRenderer::SetOrigin(float x, float y)
{
    origin = {x, y};
    Record(TCallKind::SetOrigin, x, y);
}

void TRecordingRenderer::Clear() { Record(TCallKind::Clear); }

void TRecordingRenderer::Present(int sync) { Record(TCallKind::Present, static_cast<float>(sync)); }

void TRecordingRenderer::FillRect(float x, float y, float width, float height)
{
    Record(TCallKind::FillRect, x, y, width, height);
}

void TRecordingRenderer::Line(float x1, float y1, float x2, float y2) { Record(TCallKind::Line, x1, y1, x2, y2); }

void TRecordingRenderer::FillOval(float x, float y, float width, float height)
{
    Record(TCallKind::FillOval, x, y, width, height);
}

void TRecordingRenderer::FillPoly(const std::vector<TPointF>& points) { Record(TCallKind::FillPoly).points = points; }

TTextureId TRecordingRenderer::CreateTexture(const TPixels& pixels)
{
    // The buffer must hold exactly four bytes per pixel, so 2x2 needs 16. A refused upload uses up
    // no id and leaves no entry.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        return NoTexture;
    const TTextureId id = nextTexture++;
    textureSizes[id] = {pixels.width, pixels.height};
    Record(TCallKind::CreateTexture, 0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height))
        .texture = id;
    return id;
}

void TRecordingRenderer::DestroyTexture(TTextureId texture)
{
    // Erasing an unknown id does nothing, yet the call is still recorded.
    textureSizes.erase(texture);
    Record(TCallKind::DestroyTexture).texture = texture;
}

void TRecordingRenderer::DrawTexture(TTextureId texture, const TRectI& source, float x, float y, float handleX,
                                     float handleY)
{
    // The source size is kept as given, so an empty source is recorded as 0 by 0, and the id is
    // not checked against textureSizes.
    TCall& call = Record(TCallKind::DrawTexture, x, y, static_cast<float>(source.w), static_cast<float>(source.h));
    call.texture = texture;
    call.source = source;
    call.handleX = handleX;
    call.handleY = handleY;
}

TPixels TRecordingRenderer::ReadPixels()
{
    TPixels frame;
    frame.width = outputWidth;
    frame.height = outputHeight;
    frame.rgba.assign(static_cast<size_t>(outputWidth) * outputHeight * 4, 0);
    // Index 3 is the first pixel's alpha byte; a frame of two pixels gets 255 at 3 and 7.
    for (size_t index = 3; index < frame.rgba.size(); index += 4)
        frame.rgba[index] = 255;
    return frame;
}

bool TRecordingRenderer::TextureSize(TTextureId texture, int& width, int& height) const
{
    const auto found = textureSizes.find(texture);
    // On failure width and height keep the caller's values.
    if (found == textureSizes.end())
        return false;
    width = found->second.first;
    height = found->second.second;
    return true;
}

std::vector<TRecordingRenderer::TCall> TRecordingRenderer::CallsOf(TCallKind kind) const
{
    // Holds copies, so the result stays valid while calls grows.
    std::vector<TCall> result;
    for (const auto& call : calls)
        if (call.kind == kind)
            result.push_back(call);
    return result;
}
