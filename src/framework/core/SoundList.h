#pragma once

#include "framework/core/Result.h"

#include <string>

class TXmlElement;

// The sound list "data/xml/resources/sounds.xml": which files fill the SoundBank at start-up, with their
// playback rate, volume factor, loop flag and loading-bar steps.

struct TSoundListEntry
{
    std::string fileName;
    float pitch = 1.0f;
    float volume = 1.0f;
    std::string nameOverride;
    bool loop = false;
    bool moveBar = false;
};

// The list's path under Game->DataPrefix.
std::string SoundListPath();
// Reads and checks one "sound" element; the failure is the message the player sees.
TResult<TSoundListEntry> ReadSoundListEntry(const TXmlElement& element);
// Loads every listed sound into Game->SoundBank; when moveBar is set, each entry marked "movebar" advances the
// loading bar. Any error in the list or its files is fatal.
void LoadSoundList(int moveBar);
// How many entries advance the loading bar; 0 when the list cannot be read (loading it will then fail).
int CountSoundListMoveBars();
