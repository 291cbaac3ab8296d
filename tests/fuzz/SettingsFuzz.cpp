// Fuzz target: the settings file, read over the game's own entries and copied into its fields as at start-up.
#include "FuzzInput.h"
#include "framework/core/IniFile.h"
#include "platform/FileSystem.h"
#include "support/TestGame.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file per fuzzing process, rewritten for each input.
    static const std::string base = "/tmp/saucelark-fuzz-settings-" + std::to_string(getpid());
    std::string error;
    if (!FileSystem::WriteFileAtomic(base + ".ini", InputBytes(data, size), error))
        return 0;
    TTestGame test;
    test.game.Ini->FileName = base;
    test.game.IniFill();
    test.game.Ini->Read();
    test.game.IniExtract();
    return 0;
}
