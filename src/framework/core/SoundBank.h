#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class TGameSound;
class TSample;

// The named sound effects, filled at start-up from the sound list and looked up by upper-cased name. The
// process-wide one is Game->SoundBank.
class TSoundBank
{
public:
    // Path ends in "/" (an empty path stays empty: files relative to the working folder).
    void SetPath(const std::string& path);
    // Loads Path + fileName (Ext added when the name has no extension) and stores it under its name, or under
    // nameOverride when that is not empty; a later sound of the same name replaces the earlier. Fatal when the
    // file cannot be loaded.
    void Load(const std::string& fileName, float pitch, float volume, const std::string& nameOverride, int flags);
    // The sound, or none; a missing name is fatal while Game->ReportMissingResources is set.
    std::shared_ptr<TGameSound> Find(const std::string& name) const;

    std::map<std::string, std::shared_ptr<TGameSound>> Items;
    std::string Path;
    std::string Ext = ".wav";

private:
    // Samples by the file as found on disk and the load flags: a file listed under several names (each with its
    // own pitch and volume) is decoded once and shared, as samples never change once loaded.
    std::map<std::pair<std::string, int>, std::shared_ptr<TSample>> samples;
};
