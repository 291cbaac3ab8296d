/*
 * Collects key and value pairs in call order and joins them into one JSON object. Values become
 * JSON text as they are added, so a nested writer is captured as it stands and later additions to
 * it do not show. A key added twice appears twice in Json, while Find answers with the later one.
 */
#include "framework/core/StateWriter.h"

#include <cmath>
#include <cstdio>

void TStateWriter::Add(const std::string& key, const std::string& value)
{
    fields.emplace_back(key, Quote(value));
}

void TStateWriter::Add(const std::string& key, long long value)
{
    fields.emplace_back(key, std::to_string(value));
}

void TStateWriter::Add(const std::string& key, double value)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value))
    {
        fields.emplace_back(key, "null");
        return;
    }
    char text[64];
    // Six significant digits are kept: 1234567 becomes 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", value);
    std::string number(text);
    // JSON wants a dot whatever the locale says.
    for (char& c : number)
        if (c == ',')
            c = '.';
    fields.emplace_back(key, number);
}

void TStateWriter::AddRaw(const std::string& key, const std::string& json)
{
    fields.emplace_back(key, json);
}

void TStateWriter::AddArray(const std::string& key, const std::vector<std::string>& items)
{
    fields.emplace_back(key, Array(items));
}

std::string TStateWriter::Array(const std::vector<std::string>& items)
{
    std::string json = "[";
    // Items are joined unchanged, so plain strings must go through Quote first.
    for (size_t i = 0; i < items.size(); ++i)
        json += (i > 0 ? "," : "") + items[i];
    return json + "]";
}

void TStateWriter::AddBool(const std::string& key, bool value)
{
    fields.emplace_back(key, value ? "true" : "false");
}

std::string TStateWriter::Find(const std::string& key) const
{
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        if (field->first == key)
            return field->second;
    return {};
}

std::string TStateWriter::Quote(const std::string& text)
{
    std::string quoted = "\"";
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and get escaped
    // as control characters.
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                quoted += escaped;
            }
            else
                quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

std::string TStateWriter::Json() const
{
    std::string json = "{";
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            json += ", ";
        json += Quote(fields[i].first) + ": " + fields[i].second;
    }
    // The newline is JSON whitespace, so the text stays valid when nested in another object.
    return json + "}\n";
}
