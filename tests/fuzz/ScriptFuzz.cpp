// Fuzz target: the script reader (--script files).
#include "FuzzInput.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)ParseScript(InputText(data, size));
    return 0;
}
