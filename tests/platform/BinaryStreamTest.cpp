/*
 * Checks the binary writer and reader against each other and against fixed bytes. Values go into a
 * writer, its bytes feed a reader, and reads must follow the order of the writes because the
 * checked bytes hold only the values, with no tags or padding. Running out of data shows up
 * through Short and Position.
 */
#include "platform/BinaryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

TEST(BinaryStreamTest, WritesLittleEndianIntegersAndDoubles)
{
    TBinaryWriter writer;
    writer.WriteInt(0x01020304);
    writer.WriteInt(-2);
    writer.WriteDouble(1.0);
    // -2 is 0xFFFFFFFE, so its FE comes first; 1.0 is 0x3FF0000000000000, so its F0 3F come last.
    const std::vector<std::uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(BinaryStreamTest, RoundTripsValuesBitForBit)
{
    const std::int32_t integers[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), 123456789};
    const double doubles[] = {0.0, -0.0, -0.5, 3.141592653589793, 1e300,
                              -std::numeric_limits<double>::denorm_min()};
    TBinaryWriter writer;
    for (const auto value : integers)
        writer.WriteInt(value);
    for (const auto value : doubles)
        writer.WriteDouble(value);
    writer.WriteBytes("card", 4);

    TBinaryReader reader(writer.Bytes());
    for (const auto value : integers)
        EXPECT_EQ(reader.ReadInt(), value);
    // Compared as bits because -0.0 == 0.0 would hide a lost sign.
    for (const auto value : doubles)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.ReadDouble()), std::bit_cast<std::uint64_t>(value)) << value;
    char text[4] = {};
    reader.ReadBytes(text, sizeof text);
    EXPECT_EQ(std::string(text, 4), "card");
    EXPECT_FALSE(reader.Short());
    EXPECT_EQ(reader.Position(), writer.Bytes().size());
}

TEST(BinaryStreamTest, ShortReadFillsZerosAndStaysInsideTheBuffer)
{
    // Two bytes of an int: the present low bytes are kept, the missing high bytes read as zero.
    const std::vector<std::uint8_t> bytes = {0x34, 0x12};
    TBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt(), 0x1234);
    EXPECT_TRUE(reader.Short());
    EXPECT_EQ(reader.Position(), 2u);
    EXPECT_EQ(reader.ReadDouble(), 0.0);
    // Starts nonzero so that the zeros checked below can only come from the read.
    std::uint8_t block[3] = {9, 9, 9};
    reader.ReadBytes(block, sizeof block);
    EXPECT_EQ(block[0] | block[1] | block[2], 0);
    EXPECT_EQ(reader.Position(), 2u);
}

TEST(BinaryStreamTest, FullReadIsNotShort)
{
    TBinaryWriter writer;
    writer.WriteInt(7);
    TBinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt(), 7);
    // Reading exactly to the end is not short; only the next read, with nothing left, sets the
    // flag.
    EXPECT_FALSE(reader.Short());
    reader.ReadInt();
    EXPECT_TRUE(reader.Short());
}
