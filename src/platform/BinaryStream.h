#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian 32-bit integers and doubles in a byte buffer, the layout of the game's binary files.

class TBinaryWriter
{
public:
    void WriteInt(std::int32_t value);
    void WriteDouble(double value);
    void WriteBytes(const void* data, std::size_t count);
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};

// Reading past the end yields zeros and sets Short(); it never reads outside the buffer.
class TBinaryReader
{
public:
    explicit TBinaryReader(const std::vector<std::uint8_t>& source) : bytes(source) {}
    std::int32_t ReadInt();
    double ReadDouble();
    void ReadBytes(void* data, std::size_t count);
    bool Short() const { return shortRead; }
    std::size_t Position() const { return position; }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
    bool shortRead = false;
};
