// Fuzz target: JPEG decoding.
#include "FuzzInput.h"
#include "framework/resources/ImageLoading.h"

// The raw bytes go straight to the decoder; no XML parse comes first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)DecodeJpeg(InputBytes(data, size));
    return 0;
}
