#pragma once
// SkeletonDataCache: each skeleton file pair is read and parsed once.
//
// Nodes made from the same JSON and atlas at the same scale share one
// read-only SkeletonData (and through its atlas, the page textures). Entries
// are keyed by the files' resolved full paths and the scale, so the same
// name in another resolution folder, or the same files at another scale, is
// another entry.
//
// Only complete loads are kept: a missing or damaged JSON or atlas, or a scale
// that is not a number, is read again (and logged again) on every request, so
// a file that appears later loads then. An entry whose page textures the
// TextureCache no longer holds (it was emptied) is read again too, so nodes
// never draw with textures the rest of the game has let go.
//
// purge() empties the cache; nodes keep the data they already have. get()
// registers purge() with the Director's cache purging (again with each new
// Director), so Director::purgeCachedData() drops it too.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonDataCache {
  public:
    static SkeletonDataCache& getInstance();

    /// The data of `json` with `atlas` (resource names or full paths) at
    /// `scale`, read on first use; nullptr (with one log line) when the JSON
    /// is missing or damaged.
    std::shared_ptr<const SkeletonData> get(const std::string& json, const std::string& atlas, float scale);

    /// Drops every entry.
    void purge();
    size_t size() const { return entries_.size(); }
    /// How many times get() read files (hits do not count).
    uint64_t getReadCount() const { return reads_; }

  private:
    SkeletonDataCache() = default;
    void registerWithDirector();

    struct Key {
        std::string json, atlas;
        float scale;
        bool operator<(const Key& o) const;
    };
    std::map<Key, std::shared_ptr<const SkeletonData>> entries_;
    uint64_t reads_ = 0;
    // Alive while the Director that holds our purger does; it expires with it.
    std::weak_ptr<void> registration_;
    const void* registeredWith_ = nullptr;
};

}  // namespace eng
