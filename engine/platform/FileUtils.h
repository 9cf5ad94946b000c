#pragma once
// FileUtils: finding, reading and writing the game's files.
//
// Resources are looked up by name. Every search path (relative ones are taken
// from the resource root) is tried in order; inside each, the name is tried
// first under every resolution folder and then plainly:
//   for path in searchPaths: for res in resolutionsOrder: path/res/name;  path/name
// Found paths are cached until the search paths or the order change.
// The writable directory holds the player's state; writes there go through a
// temporary file and a rename, so a crash never leaves half a file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// The folder relative search paths start from (the generated Resources). Ends with '/'.
    void setResourceRootPath(const std::string& path);
    const std::string& getResourceRootPath() const { return resourceRoot_; }

    /// Replaces the search paths. An empty entry stands for the resource root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionsOrder_; }

    /// The full path of a resource name, or "" when it is found nowhere.
    /// An absolute path that exists is returned as it is.
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries();

    /// The player's state directory, ending with '/'; created when set.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    /// A resource name or a full path that names an existing regular file.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path);
    /// Removes a file by full path; false when it did not exist or could not be removed.
    bool removeFile(const std::string& fullPath);

    /// Whole contents of a resource or full path; empty when missing.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    /// Atomic write (temporary file, then rename). False on failure, with a log line.
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);

    /// Property lists (Apple XML plists). A missing or damaged file reads as an
    /// empty dictionary or array, with one log line naming the file.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    /// Atomic writes of a dictionary or an array as a plist.
    bool writeToFile(const ValueMap& dict, const std::string& fullPath);
    bool writeValueVectorToFile(const ValueVector& array, const std::string& fullPath);

private:
    FileUtils();
    std::string resolve(const std::string& filename) const;

    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionsOrder_;
    mutable std::map<std::string, std::string> fullPathCache_;
};

}  // namespace eng
