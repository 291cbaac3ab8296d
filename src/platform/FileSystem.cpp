/*
 * Wraps POSIX descriptors and std::filesystem behind plain functions that answer with a bool, or
 * with a path in the case of the lookup. Reading and writing run on raw descriptors held by a
 * small owner class, with loops that carry on after short transfers and interrupted calls. Atomic
 * writing fills a temporary neighbour, flushes it, closes it, renames it over the target and then
 * syncs the folder, and that order is what protects the old contents. The case-blind lookup walks
 * a path part by part and relies on the sorted folder listing.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Closes a descriptor when it leaves scope unless it was handed over with Release().
class TDescriptor
{
public:
    explicit TDescriptor(int value) : descriptor(value) {}
    // A copy would make two owners close the same descriptor number, which by then might belong to
    // another file.
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    int Get() const { return descriptor; }
    int Release()
    {
        // After this the destructor sees -1 and does nothing, so the caller alone must close the
        // returned descriptor.
        const int value = descriptor;
        descriptor = -1;
        return value;
    }

private:
    int descriptor;
};

// Reads up to the size fstat reported at the start, so bytes appended during the read are not
// picked up. On false the buffer may be partly filled; ReadFile clears it.
bool ReadWholeDescriptor(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
    struct stat info{};
    // Opening a folder read-only succeeds, so the kind has to be checked here; for pipes and
    // devices st_size would not tell how much there is to read.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Tested before the resize, so an oversized file costs no memory. A file of exactly maxBytes
    // passes.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return false;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t count = read(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break; // the file shrank while we read it
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return true;
}

// Loops because write may accept only part of the data. A count of zero succeeds without any call.
bool WriteAll(int descriptor, const std::uint8_t* data, std::size_t count)
{
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t written = write(descriptor, data + done, count - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A zero result does not set errno, and WriteFileAtomic builds its message from errno,
            // so a definite code is put there.
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// "saves/game.dat" gives "saves", "game.dat" gives "." and "/game.dat" gives "/", so the result
// can be opened as a folder in each case.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too. Some file systems refuse fsync on a
// folder; the data itself is already safe then, so that is not a failure.
void SyncFolder(const std::string& folder)
{
    TDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0)
        fsync(descriptor.Get());
}

// Folds ASCII letters only, independent of the locale; the bytes of multi-byte UTF-8 characters
// must match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The sizes must be compared first, because this form of std::equal would read past the end of
    // a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool PathExists(const std::string& path)
{
    // stat follows symbolic links, so a link whose target is gone counts as not existing.
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

// Drops empty parts: "/a//b/" gives "a" and "b". Whether the path was absolute or ended in a slash
// is lost here, so ResolveNoCase notes both beforehand.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// The entry of a folder that matches a name without regard to case; "" when none does. Sorted, so the choice
// between "Data" and "data" side by side is the same on every machine.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> entries;
    if (!FileSystem::ListDirectory(folder.empty() ? "." : folder, entries))
        return {};
    // Upper case sorts before lower case by byte value, so "Data" wins over "data" when neither is
    // spelled exactly as asked.
    for (const auto& entry : entries)
        if (EqualNoCase(entry, name))
            return entry;
    return {};
}
} // namespace

namespace FileSystem
{
bool Exists(const std::string& path) { return !path.empty() && PathExists(path); }

bool IsDirectory(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    std::error_code error;
    fs::directory_iterator iterator(path, error);
    if (error)
        return false;
    for (const fs::directory_iterator end; iterator != end; iterator.increment(error))
    {
        if (error)
            return false;
        names.push_back(iterator->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop; this
    // check tells that apart from a complete listing. On false, names may hold a partial list.
    if (error)
        return false;
    std::sort(names.begin(), names.end());
    return true;
}

bool CreateDirectories(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by what is on disk now.
    return !error && IsDirectory(path);
}

bool CreateDirectory(const std::string& path)
{
    std::error_code error;
    fs::create_directory(path, error);
    return !error && IsDirectory(path);
}

bool DeleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool CopyFile(const std::string& source, const std::string& target)
{
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

bool CreateEmptyFile(const std::string& path)
{
    // O_TRUNC empties a file that is already there.
    TDescriptor descriptor(open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644));
    return descriptor.Get() >= 0 && close(descriptor.Release()) == 0;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
    bytes.clear();
    TDescriptor descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.Get() < 0)
        return false;
    if (!ReadWholeDescriptor(descriptor.Get(), bytes, maxBytes))
    {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes)
{
    std::vector<std::uint8_t> bytes;
    text.clear();
    if (!ReadFile(path, bytes, maxBytes))
        return false;
    // The bytes are taken over unchanged, with no conversion of line ends or encoding.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    // The temporary lies in the same folder as the target because rename cannot cross file
    // systems.
    const std::string temporary = path + ".tmp";
    const auto fail = [&](bool created) {
        // The message is built before unlink, which could overwrite errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        if (created)
            unlink(temporary.c_str());
        return false;
    };
    error.clear();
    TDescriptor descriptor(open(temporary.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644));
    if (descriptor.Get() < 0)
        return fail(false);
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    if (!WriteAll(descriptor.Get(), bytes.data(), bytes.size()) || fsync(descriptor.Get()) != 0)
        return fail(true);
    // Released first, so the destructor does not close the number a second time even when close
    // reports an error.
    if (close(descriptor.Release()) != 0)
        return fail(true);
    if (rename(temporary.c_str(), path.c_str()) != 0)
        return fail(true);
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string& error)
{
    return WriteFileAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

std::string ResolveNoCase(const std::string& path)
{
    std::string normalised = path;
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    // An exact match returns at once, without listing any folder.
    if (normalised.empty() || PathExists(normalised))
        return normalised;

    const bool absolute = normalised.front() == '/';
    const bool trailingSlash = normalised.size() > 1 && normalised.back() == '/';
    std::string resolved = absolute ? "/" : "";
    // With "Data/Hero.png" on disk, "data\hero.PNG" becomes "data/hero.PNG"; "data" is matched to
    // "Data", then "hero.PNG" is looked up inside "Data" and the result is "Data/Hero.png".
    for (const auto& part : SplitPath(normalised))
    {
        const std::string folder = resolved;
        const std::string separator = (resolved.empty() || resolved.back() == '/') ? "" : "/";
        std::string candidate = resolved + separator + part;
        if (!PathExists(candidate))
        {
            // ListDirectory does not report "." and "..", so searching for them would be
            // pointless.
            const std::string match = (part == "." || part == "..") ? std::string() : FindNoCase(folder, part);
            if (match.empty())
                return normalised;
            candidate = resolved + separator + match;
        }
        resolved = candidate;
    }
    if (trailingSlash)
        resolved += '/';
    return resolved;
}
} // namespace FileSystem
