#pragma once
// TextureCache: shares one Texture per picture file, keyed by full path.
//
// Names are resolved through FileUtils, so the same name finds the picture of
// the current resolution folder. A missing or damaged picture logs one line the
// first time it is asked for and gives nullptr every time.
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
  public:
    static TextureCache& getInstance();

    /// The texture of a picture file (resource name or full path), decoding it
    /// on first use; nullptr when it is missing or damaged. The cache holds a reference.
    Texture* addImage(const std::string& filename);
    /// As above, keeping the pixels in `format` when the picture is decoded
    /// here (a texture already cached keeps the format it has).
    Texture* addImage(const std::string& filename, PixelFormat format);
    /// Shares a texture made elsewhere under `key` (a full path or any unique name).
    void addTexture(Texture* texture, const std::string& key);
    /// The cached texture for a name or full path, without loading; nullptr when absent.
    Texture* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops textures nobody but the cache holds (between scenes).
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    /// The pixel bytes of every cached texture (as Texture::getMemoryBytes counts them).
    size_t getTotalMemoryBytes() const;

  private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;

    std::map<std::string, RefPtr<Texture>> textures_;
    // Names already reported missing or damaged, so a retry each frame logs once.
    std::set<std::string> failed_;
};

}  // namespace eng
