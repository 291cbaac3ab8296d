// Fuzz target: the settings file, read over the game's own entries and copied into its fields as at start-up.
#include "FuzzInput.h"
#include "framework/core/IniFile.h"
#include "platform/FileSystem.h"
#include "support/TestGame.h"

#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file per fuzzing process, rewritten for each input; in memory where the system has a memory file
    // system, so the run spends its time reading rather than waiting on a disk.
    static const std::string base =
        std::string(FileSystem::IsDirectory("/dev/shm") ? "/dev/shm" : "/tmp") + "/saucelark-fuzz-settings-" +
        std::to_string(getpid());
    {
        std::ofstream file(base + ".ini", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file)
            return 0;
    }
    TTestGame test;
    test.game.Ini->FileName = base;
    test.game.IniFill();
    test.game.Ini->Read();
    test.game.IniExtract();
    return 0;
}
