#pragma once

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares: the input as text, bytes or a parsed document, and the game's one error path.
// A reader may refuse an input with a message or raise the game's fatal error (which shows a dialog and ends
// the game tidily); anything else (a crash, a sanitizer report, a hang) is a fault.

inline std::string InputText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::vector<std::uint8_t> InputBytes(const std::uint8_t* data, std::size_t size)
{
    return std::vector<std::uint8_t>(data, data + size);
}

// Runs read on the input parsed as XML; malformed documents end there, as they do in the game.
template <typename TRead>
void WithDocument(const std::uint8_t* data, std::size_t size, TRead read)
{
    TResult<TXmlDocument> document = TXmlDocument::Parse(InputText(data, size), "fuzz input");
    if (!document)
        return;
    try
    {
        read(*document);
    }
    catch (const TFatalError&)
    {
    }
}
