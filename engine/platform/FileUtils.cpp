/*
 * Turns resource names into full paths, reads files whole and replaces files atomically. A
 * relative name is looked up through the search paths and resolution directories below the
 * resource root, and a hit is remembered in a cache that is emptied whenever one of those settings
 * changes. The read functions go through that lookup, while the write functions take the path as
 * given and all end in writeAtomically. Property lists are converted to and from text on top of
 * the same two routes.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

namespace eng {

namespace {

const char* const kTag = "FileUtils";

// The cache is read from the audio and HTTP worker threads as well.
std::mutex& cacheMutex() {
    // Guards fullPathCache_ alone. The root, search paths and resolution order are read without
    // it, so they must not change while another thread is looking a name up.
    static std::mutex m;
    return m;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// An empty path stays empty instead of becoming "/", so an empty search entry means the resource
// root itself.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readWholeFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Only regular files: a device or a pipe named as a resource could be
    // endless (/dev/zero) or block for ever.
    struct stat st{};
    // The check is made on the open descriptor, not on the path, so the file tested is the one
    // that is read.
    if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        ENG_LOGW(kTag, "'%s' is not a regular file; reading it as empty", path.c_str());
        return false;
    }
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart. After an error,
    // out may hold the part read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// "saves/a.txt" gives "saves", "/a.txt" gives "/" and a bare "a.txt" gives ".".
std::string parentDirectory(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable: without it a power loss could bring back
// the old directory entry even though the new file's data was synced.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing here is not reported: the new file is already in place by then.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a temporary file beside the target, syncs it and renames it over the target, so a reader
// finds either the old content or the new, never a part. Being in the same directory keeps the
// rename within one file system.
bool writeAtomically(const char* data, size_t size, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') {
        ENG_LOGE(kTag, "cannot write to '%s': not a file path", fullPath.c_str());
        return false;
    }
    // Unique per process and call, so two writers of the same file never share a temporary.
    static std::atomic<unsigned> counter{0};
    std::string tmp = fullPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes the open fail if the temporary name is already taken, rather than writing into
    // that file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENG_LOGE(kTag, "cannot write '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop continues from done. With size 0 it is
    // skipped and an empty file results.
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Keeps the error of the first step that failed, since the later close and unlink may
    // overwrite errno.
    int savedErrno = errno;
    // The data must reach the disk before the rename; otherwise a power loss could leave the final
    // name on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        ENG_LOGE(kTag, "cannot write '%s': %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    syncDirectory(parentDirectory(fullPath));
    return true;
}

// The host normally chooses the writable directory; this default keeps a
// program that never sets it (a sample, a tool) from writing into its cwd.
std::string defaultWritablePath() {
    // Relative values are passed over. With only HOME=/home/u set, the result is
    // "/home/u/.local/share/torquella/".
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withTrailingSlash(xdg) + "torquella/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withTrailingSlash(home) + ".local/share/torquella/";
    return withTrailingSlash(std::filesystem::temp_directory_path().string()) + "torquella/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// The one empty search path makes lookups start in the root itself. The writable directory is
// created here, on the first getInstance call.
FileUtils::FileUtils() : resourceRoot_("./"), searchPaths_{""} { setWritablePath(defaultWritablePath()); }

void FileUtils::setResourceRootPath(const std::string& path) {
    resourceRoot_ = withTrailingSlash(path.empty() ? std::string("./") : path);
    // Cached full paths were built from the old root and would keep being returned.
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
    purgeCachedEntries();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutionsOrder_ = order;
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(cacheMutex());
    fullPathCache_.clear();
}

// The first match wins, with resolution directories tried before the plain directory of each
// entry. For root "res/", entries "" and "dlc" and resolution "hd", "a.png" is tried as
// res/hd/a.png, res/a.png, res/dlc/hd/a.png and res/dlc/a.png.
std::string FileUtils::resolve(const std::string& filename) const {
    for (const std::string& entry : searchPaths_) {
        std::string base = isAbsolute(entry) ? withTrailingSlash(entry) : resourceRoot_ + withTrailingSlash(entry);
        for (const std::string& res : resolutionsOrder_) {
            std::string candidate = base + withTrailingSlash(res) + filename;
            if (isRegularFile(candidate)) return candidate;
        }
        std::string candidate = base + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolute(filename)) {
        struct stat st{};
        // An absolute path is returned if anything exists there, directories included, and
        // bypasses the cache.
        return ::stat(filename.c_str(), &st) == 0 ? filename : std::string();
    }
    {
        // The lock is released before the disk search, so a slow lookup does not hold up other
        // threads. Two threads may then resolve the same name and each store its result.
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = fullPathCache_.find(filename);
        if (it != fullPathCache_.end()) return it->second;
    }
    // Misses are not cached: the game writes files that it looks up later.
    std::string found = resolve(filename);
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(cacheMutex());
        fullPathCache_[filename] = found;
    }
    return found;
}

void FileUtils::setWritablePath(const std::string& path) {
    // The path is kept even when the directory cannot be created; later writes then fail with
    // their own log line.
    writablePath_ = withTrailingSlash(path);
    if (!writablePath_.empty() && !createDirectory(writablePath_))
        ENG_LOGE(kTag, "cannot create the writable directory '%s'", writablePath_.c_str());
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    // Stricter than fullPathForFilename: an absolute path to a directory gives false here.
    if (isAbsolute(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolute(path)) return isDirectory(path);
    // Follows the order of resolve, but the result is not cached.
    for (const std::string& entry : searchPaths_) {
        std::string base = isAbsolute(entry) ? withTrailingSlash(entry) : resourceRoot_ + withTrailingSlash(entry);
        for (const std::string& res : resolutionsOrder_)
            if (isDirectory(base + withTrailingSlash(res) + path)) return true;
        if (isDirectory(base + path)) return true;
    }
    return false;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The error code overload avoids an exception. The answer comes from a fresh check because
    // create_directories also returns false for a directory that was already there.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& fullPath) {
    if (fullPath.empty()) return false;
    if (::unlink(fullPath.c_str()) != 0) {
        // A file that is already gone gives false without a log line.
        if (errno != ENOENT) ENG_LOGW(kTag, "cannot remove '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    std::lock_guard<std::mutex> lock(cacheMutex());
    // Compares by value, since several names can lead to the same file. fullPath must be spelled
    // as it was cached for an entry to match.
    for (auto it = fullPathCache_.begin(); it != fullPathCache_.end();) {
        if (it->second == fullPath)
            it = fullPathCache_.erase(it);
        else
            ++it;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string out;
    // A missing, unreadable or truly empty file gives the same empty string; isFileExist tells a
    // missing one apart.
    if (path.empty() || !readWholeFile(path, out)) return {};
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string s = getStringFromFile(filename);
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    // The parent directory must already exist, because writing does not create it.
    return writeAtomically(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    return writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string text;
    // A file that is found but cannot be read is logged and handled as a missing one.
    if (path.empty() || !readWholeFile(path, text)) {
        ENG_LOGW(kTag, "property list '%s' is missing; reading it as empty", filename.c_str());
        return {};
    }
    return PropertyList::dictionaryFromString(text, filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string text;
    if (path.empty() || !readWholeFile(path, text)) {
        ENG_LOGW(kTag, "property list '%s' is missing; reading it as empty", filename.c_str());
        return {};
    }
    return PropertyList::arrayFromString(text, filename);
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& fullPath) {
    // The list is turned into text in full before the file is touched, and the result is that of
    // the atomic write.
    return writeStringToFile(PropertyList::toXml(dict), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) {
    return writeStringToFile(PropertyList::toXml(array), fullPath);
}

}  // namespace eng
