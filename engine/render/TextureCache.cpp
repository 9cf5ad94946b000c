/*
 * Looks pictures up in a map of retained textures and decodes only on a miss. Loading turns the
 * name into a key, tries the map, then the set of failed keys, and only then creates the texture.
 * Textures added by hand live in the same map under the caller's exact key. An entry stays until a
 * remove method drops it or addTexture() replaces it.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& filename) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(filename);
    // A name that does not resolve serves as its own key, so its failure can still be remembered.
    return full.empty() ? filename : full;
}

Texture* TextureCache::addImage(const std::string& filename) {
    return addImage(filename, PixelFormat::RGBA8888);
}

Texture* TextureCache::addImage(const std::string& filename, PixelFormat format) {
    if (filename.empty()) return nullptr;
    std::string key = keyFor(filename);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    // createWithFile logs the reason; remembering the failure keeps it to one line.
    Texture* texture = Texture::createWithFile(key, format);
    if (!texture) {
        // The mark lasts until addTexture() supplies this key or removeAllTextures() runs.
        failed_.insert(key);
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    textures_[key] = texture;
    failed_.erase(key);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The key is tried as given first because addTexture() stores it unresolved; a resource name
    // loaded by addImage() is found under its full path here.
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

size_t TextureCache::getTotalMemoryBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) bytes += texture->getMemoryBytes();
    return bytes;
}

}  // namespace eng
