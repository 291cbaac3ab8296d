// The profiles folder as a whole: is any profile there, and removing them all.

#include "framework/core/Game.h"

#include "framework/core/Fatal.h"
#include "framework/resources/Profile.h"
#include "platform/FileSystem.h"

// The first plain file whose name yields a profile name settles the answer. An unreadable folder
// is fatal, so it is not mistaken for an empty one.
int TGame::ProfileFolderInUse()
{
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(ProfilePath, entries))
        RaiseFatal("Failed to read directory '" + ProfilePath + "'");
    for (const std::string& entry : entries)
        if (!TProfile::NameFromFileName(entry).empty() && !FileSystem::IsDirectory(ProfilePath + entry))
            return 1;
    return 0;
}

// Answers the number of failures, 0 meaning success; an unreadable folder counts as 1. Directories
// and files without a profile name are left alone.
int TGame::DeleteAllProfiles()
{
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(ProfilePath, entries))
        return 1;
    int failures = 0;
    for (const std::string& entry : entries)
        if (!TProfile::NameFromFileName(entry).empty() && !FileSystem::IsDirectory(ProfilePath + entry) &&
            !FileSystem::DeleteFile(ProfilePath + entry))
            ++failures;
    return failures;
}
