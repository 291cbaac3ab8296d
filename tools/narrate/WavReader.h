#pragma once

#include <string>
#include <vector>

// Reads a 16-bit PCM WAV file, as the speech synthesiser writes it, into mono float samples.
class TWavReader {
public:
    struct Sound {
        std::vector<float> samples; // mono, -1..1; several channels are averaged
        int sampleRate = 0;
    };
    // Throws std::runtime_error naming the path when the file is missing or not 16-bit PCM.
    static Sound Read(const std::string& path);
};
