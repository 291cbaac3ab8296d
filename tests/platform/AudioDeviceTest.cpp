#include "platform/Platform.h"
#include "platform/SdlAudioDevice.h"

#include <gtest/gtest.h>


TEST(AudioDeviceTest, SilentDevicePumpsTheFramesTheTimeCovers)
{
    struct TCase
    {
        int rate;
        std::vector<int> pumps;  // milliseconds per Pump call
        std::vector<int> blocks; // frame counts the mixer must be asked for, in order
    };
    const TCase cases[] = {
        {44100, {10}, {441}},
        {48000, {100}, {1024, 1024, 1024, 1024, 704}},
        {44100, {0, -5}, {}},
        // 22.05 frames a millisecond: the fractions add up instead of being dropped.
        {22050, std::vector<int>(20, 1), [] {
             std::vector<int> blocks(19, 22);
             blocks.push_back(23);
             return blocks;
         }()},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.rate);
        auto device = CreateSilentAudioDevice();
        std::vector<int> blocks;
        bool silentInput = true;
        ASSERT_TRUE(device->Open(testCase.rate, [&](float* frames, int count) {
            blocks.push_back(count);
            for (int index = 0; index < count * 2; ++index)
                silentInput = silentInput && frames[index] == 0.0f;
            for (int index = 0; index < count * 2; ++index)
                frames[index] = 0.5f; // must not leak into the next block
        }));
        EXPECT_TRUE(device->IsSilent());
        EXPECT_EQ(device->SampleRate(), testCase.rate);
        for (const int milliseconds : testCase.pumps)
            device->Pump(milliseconds);
        EXPECT_EQ(blocks, testCase.blocks);
        EXPECT_TRUE(silentInput) << "each block must start as silence";
    }
}

TEST(AudioDeviceTest, ClosedSilentDeviceStopsMixing)
{
    auto device = CreateSilentAudioDevice();
    int calls = 0;
    EXPECT_FALSE(device->Open(44100, nullptr));
    ASSERT_TRUE(device->Open(44100, [&](float*, int) { ++calls; }));
    device->Pump(20);
    EXPECT_EQ(calls, 1);
    device->Close();
    device->Pump(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device->SampleRate(), 0);
}

// Build machines have no sound card: opening must then fail with a reason, and the device stays usable.
TEST(AudioDeviceTest, SdlDeviceOpensOrFailsCleanly)
{
    TSdlAudioDevice device;
    const bool opened = device.Open(44100, [](float*, int) {});
    if (opened)
    {
        EXPECT_EQ(device.SampleRate(), 44100);
        EXPECT_FALSE(device.IsSilent());
    }
    else
    {
        EXPECT_FALSE(device.LastError().empty());
        EXPECT_EQ(device.SampleRate(), 0);
    }
    device.Lock();
    device.Unlock();
    device.Close();
    EXPECT_EQ(device.SampleRate(), 0);
    EXPECT_FALSE(device.Open(0, [](float*, int) {}));
}
