/*
 * Numbers are split and rebuilt by shifts, lowest byte first, so the bytes do not depend on the
 * host's byte order. Both number readers go through ReadBytes, which alone moves the position and
 * handles the buffer's end.
 */
#include "platform/BinaryStream.h"

#include <bit>
#include <cstring>

void TBinaryWriter::WriteInt(std::int32_t value)
{
    // 258 is stored as 2, 1, 0, 0.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void TBinaryWriter::WriteDouble(double value)
{
    // The bit pattern is stored, so no precision is lost.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void TBinaryWriter::WriteBytes(const void* data, std::size_t count)
{
    const auto* source = static_cast<const std::uint8_t*>(data);
    // The source must not lie inside this writer's own buffer, which may move as it grows.
    bytes.insert(bytes.end(), source, source + count);
}

std::int32_t TBinaryReader::ReadInt()
{
    std::uint8_t raw[4];
    ReadBytes(raw, sizeof raw);
    std::uint32_t bits = 0;
    for (int index = 3; index >= 0; --index)
        bits = (bits << 8) | raw[index];
    return static_cast<std::int32_t>(bits);
}

double TBinaryReader::ReadDouble()
{
    std::uint8_t raw[8];
    ReadBytes(raw, sizeof raw);
    std::uint64_t bits = 0;
    for (int index = 7; index >= 0; --index)
        bits = (bits << 8) | raw[index];
    return std::bit_cast<double>(bits);
}

void TBinaryReader::ReadBytes(void* data, std::size_t count)
{
    auto* target = static_cast<std::uint8_t*>(data);
    // The comparison keeps the unsigned subtraction from wrapping.
    const std::size_t available = position < bytes.size() ? bytes.size() - position : 0;
    const std::size_t taken = count < available ? count : available;
    if (taken > 0)
        std::memcpy(target, bytes.data() + position, taken);
    if (taken < count)
    {
        // With only 5, 1 left, ReadInt sees 5, 1, 0, 0 and returns 261.
        std::memset(target + taken, 0, count - taken);
        shortRead = true;
    }
    position += taken;
}
