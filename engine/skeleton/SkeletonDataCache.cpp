#include "engine/skeleton/SkeletonDataCache.h"

#include <cmath>
#include <tuple>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {

namespace {
// True while every page texture of the data is still the one the TextureCache shares.
bool texturesCurrent(const SkeletonData& data) {
    const TextureCache& textures = TextureCache::getInstance();
    for (const AtlasPage& page : data.atlas.getPages())
        if (page.texture && !page.texture->getPath().empty() &&
            textures.getTextureForKey(page.texture->getPath()) != page.texture.get())
            return false;
    return true;
}
}  // namespace

bool SkeletonDataCache::Key::operator<(const Key& o) const {
    return std::tie(json, atlas, scale) < std::tie(o.json, o.atlas, o.scale);
}

SkeletonDataCache& SkeletonDataCache::getInstance() {
    static SkeletonDataCache cache;
    return cache;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& json, const std::string& atlas,
                                                           float scale) {
    registerWithDirector();
    FileUtils& files = FileUtils::getInstance();
    Key key{files.fullPathForFilename(json), files.fullPathForFilename(atlas), scale};
    const bool cacheable = !key.json.empty() && !key.atlas.empty() && std::isfinite(scale);
    if (cacheable) {
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            if (texturesCurrent(*it->second)) return it->second;
            entries_.erase(it);
        }
    }
    ++reads_;
    std::shared_ptr<const SkeletonData> data =
        SkeletonJson::readFile(json, atlas, scale);  // logs what failed
    // A damaged atlas gives data without pages: read (and log) it again next time.
    if (cacheable && data && !data->atlas.empty()) entries_.emplace(std::move(key), data);
    return data;
}

void SkeletonDataCache::purge() {
    entries_.clear();
}

void SkeletonDataCache::registerWithDirector() {
    // Every node needs the Director, so asking for it here makes none that would not be made anyway.
    Director* director = Director::getInstance();
    if (director == registeredWith_ && !registration_.expired()) return;
    auto token = std::make_shared<char>(0);
    registration_ = token;
    registeredWith_ = director;
    director->addCachePurger([token] { SkeletonDataCache::getInstance().purge(); });
}

}  // namespace eng
