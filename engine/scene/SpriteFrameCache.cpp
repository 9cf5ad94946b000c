/*
 * Keeps sprite frames by name and remembers which sheet supplied them. A sheet goes from plist
 * lookup through findSheet to addSheet, which loads the picture, checks each rectangle and fills
 * frames_ and sheets_ together. Removal compares the frame pointers recorded in sheets_ with those
 * in frames_, so a frame that has since been replaced under the same name survives. Frames dropped
 * as unused leave their name and plist path in dropped_, and getSpriteFrameByName uses that to
 * read the sheet again on demand.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
const char* const kTag = "SpriteFrameCache";

// Keeps the trailing slash so a file name can be appended directly: "ui/main.plist" gives "ui/",
// and a path without a slash gives "".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet picture: beside the plist first, so a sheet and its picture in the
// same folder always belong together, then wherever the search paths find it.
std::string resolveSheetPicture(const std::string& plistPath, const std::string& texture) {
    auto& files = FileUtils::getInstance();
    if (texture.empty()) return {};
    // An absolute name must not be joined to the plist's folder, so it goes straight to FileUtils.
    if (texture[0] != '/') {
        std::string beside = directoryOf(plistPath) + texture;
        if (files.isFileExist(beside)) return beside;
    }
    return files.fullPathForFilename(texture);
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addSheet(plist, &textureFile);
}

// Sheets are keyed by full path, so different spellings that resolve to one file count as one
// sheet. The answer stays true after removeUnusedSpriteFrames, which trims a sheet's list but
// keeps its entry.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    return !full.empty() && sheets_.count(full) > 0;
}

SpriteFrameCache::SheetFile SpriteFrameCache::findSheet(const std::string& plist,
                                                        const std::string* textureFile,
                                                        ValueMap* rootOut) const {
    auto& files = FileUtils::getInstance();
    SheetFile sheet;
    sheet.full = files.fullPathForFilename(plist);
    if (sheet.full.empty()) return sheet;
    ValueMap root = files.getValueMapFromFile(sheet.full);  // logs when damaged
    std::string textureName =
        textureFile ? *textureFile : (root.count("texture") ? root["texture"].asString() : "");
    // A picture named by the caller is looked up through FileUtils alone; only the plist's own
    // "texture" is tried beside the plist first.
    if (!textureName.empty())
        sheet.picture = textureFile ? files.fullPathForFilename(textureName)
                                    : resolveSheetPicture(sheet.full, textureName);
    if (root.count("pixelFormat") && root["pixelFormat"].asString() == "A8") sheet.format = PixelFormat::A8;
    // Moved out last, because the lookups above still read root.
    if (rootOut) *rootOut = std::move(root);
    return sheet;
}

bool SpriteFrameCache::addSheet(const std::string& plist, const std::string* textureFile) {
    auto& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plist);
    if (full.empty()) {
        ENG_LOGW(kTag, "missing sprite sheet %s", plist.c_str());
        return false;
    }
    // The path alone decides, so a second call with a different textureFile keeps the frames
    // already loaded and still returns true.
    if (sheets_.count(full)) return true;

    ValueMap root;
    const SheetFile sheet = findSheet(plist, textureFile, &root);
    // When "frames" is absent this binds to an empty temporary, which the const reference keeps
    // alive to the end of the function.
    const ValueMap& frames = root.count("frames") ? root["frames"].asValueMap() : ValueMap();
    std::string textureName =
        textureFile ? *textureFile : (root.count("texture") ? root["texture"].asString() : "");
    // Tested before the frames and texture check so that a damaged plist does not get a second,
    // misleading log line.
    if (root.empty()) return false;  // FileUtils has named the damaged file
    if (frames.empty() || textureName.empty()) {
        ENG_LOGW(kTag, "sprite sheet %s has no %s", plist.c_str(), frames.empty() ? "frames" : "texture");
        return false;
    }
    Texture* texture =
        sheet.picture.empty() ? nullptr : TextureCache::getInstance().addImage(sheet.picture, sheet.format);
    if (!texture) {
        ENG_LOGW(kTag, "sprite sheet %s: picture %s is missing or damaged", plist.c_str(),
                 textureName.c_str());
        return false;
    }

    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    // Creates the sheet's entry, empty at this point because of the check above. It must be erased
    // again if no frame gets in, or the sheet would count as loaded.
    auto& names = sheets_[full];
    int skipped = 0;
    std::string firstSkipped;
    for (const auto& [name, entry] : frames) {
        const ValueMap& f = entry.asValueMap();
        auto integer = [&f](const char* key, int fallback) {
            auto it = f.find(key);
            return it == f.end() ? fallback : it->second.asInt();
        };
        auto real = [&f](const char* key) {
            auto it = f.find(key);
            return it == f.end() ? 0.0f : it->second.asFloat();
        };
        // The fallbacks are deliberately invalid, so an entry lacking any of the four keys fails
        // the test below and is skipped.
        int x = integer("x", -1), y = integer("y", -1), w = integer("w", 0), h = integer("h", 0);
        bool rotated = f.count("rotated") && f.at("rotated").asBool();
        // Stored turned, the frame covers h x w pixels of the sheet.
        int storedW = rotated ? h : w, storedH = rotated ? w : h;
        // The sums are 64-bit because a huge x or y from the plist could overflow an int. With x 2
        // and w 120 an upright frame ends at 122, so it fits a sheet 122 wide but not one 121
        // wide.
        if (name.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || int64_t(x) + storedW > texW ||
            int64_t(y) + storedH > texH) {
            if (skipped++ == 0) firstSkipped = name;
            continue;
        }
        // The untrimmed size is never allowed below the trimmed one: sourceW 100 with w 120
        // becomes 120.
        int sourceW = std::max(integer("sourceW", w), w), sourceH = std::max(integer("sourceH", h), h);
        SpriteFrame* frame =
            SpriteFrame::create(texture, Rect(float(x), float(y), float(w), float(h)), rotated,
                                Vec2(real("offsetX"), real("offsetY")), Size(float(sourceW), float(sourceH)));
        if (!frame) continue;
        frame->setName(name);
        // Replaces a frame of the same name from elsewhere. The earlier sheet's list still holds
        // the old pointer, which no longer matches, so removing that sheet leaves this frame
        // alone.
        frames_[name] = frame;
        names.emplace_back(name, frame);
    }
    if (skipped > 0) {
        ENG_LOGW(kTag, "sprite sheet %s: %d frame(s) outside %s or incomplete, skipped (first: %s)",
                 plist.c_str(), skipped, textureName.c_str(), firstSkipped.c_str());
    }
    if (names.empty()) {
        sheets_.erase(full);
        return false;
    }
    return true;
}

size_t SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    // Plists and file lookups on this thread (FileUtils is not shared); the
    // pictures' reading and decoding, the costly part, on workers. Each picture
    // is decoded straight into its texture, in the sheet's format, so a mask
    // sheet never exists as RGBA.
    std::vector<RefPtr<Texture>> pending;
    for (const std::string& plist : plists) {
        if (isSpriteFramesWithFileLoaded(plist)) continue;
        const SheetFile sheet = findSheet(plist, nullptr, nullptr);
        // Pictures already in TextureCache need no decoding; addSheet picks them up below.
        if (sheet.picture.empty() || TextureCache::getInstance().getTextureForKey(sheet.picture)) continue;
        if (Texture* texture = Texture::createForFile(sheet.picture, sheet.format))
            pending.emplace_back(texture);
    }
    std::vector<Texture*> textures;
    for (const RefPtr<Texture>& texture : pending) textures.push_back(texture.get());
    Texture::restorePixels(textures);
    // Textures must be registered before the sheets are added, since addSheet asks TextureCache
    // for these same pictures.
    for (Texture* texture : textures) {
        // A picture that did not decode is left out: addSheet below tries again and names the file.
        if (texture->getPixelsWide() > 0) TextureCache::getInstance().addTexture(texture, texture->getPath());
    }
    size_t added = 0;
    // Sheets loaded earlier count too, because addSheet returns true for them.
    for (const std::string& plist : plists) added += addSpriteFramesWithFile(plist) ? 1 : 0;
    return added;
}

// A frame added here belongs to no sheet list, so once removeUnusedSpriteFrames drops it, asking
// for its name does not bring it back.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::addSpriteFrameFromFile(const std::string& name, const std::string& pictureFile,
                                                      const Rect& rectInPixels) {
    SpriteFrame* frame = SpriteFrame::create(pictureFile, rectInPixels);
    if (!frame) return nullptr;
    // With an empty name nothing is stored, yet the caller still receives the frame.
    addSpriteFrame(frame, name);
    return frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (!dropped_.count(name) || !const_cast<SpriteFrameCache*>(this)->reloadDropped(name)) return nullptr;
    // Looked up again because the plist may have changed and no longer contain the name.
    it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

bool SpriteFrameCache::reloadDropped(const std::string& name) {
    // A copy, since the next line erases the entry it comes from. All names of the sheet are
    // forgotten before reading, so if the reload fails, later requests return nullptr without
    // another attempt.
    const std::string plist = dropped_[name];
    std::erase_if(dropped_, [&plist](const auto& entry) { return entry.second == plist; });
    // Frames of the sheet still in use are replaced by equal ones; sprites keep theirs.
    sheets_.erase(plist);
    return addSheet(plist, nullptr);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    // If the plist can no longer be found, the argument itself is tried as the key, which works
    // when it is the full path.
    auto it = sheets_.find(full.empty() ? plist : full);
    if (it == sheets_.end()) return;
    for (const auto& [name, added] : it->second) {
        auto f = frames_.find(name);
        // Only if a later sheet or call has not replaced it.
        if (f != frames_.end() && f->second.get() == added) frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Runs before anything is erased, as it needs the live frames to tell which sheet owns each
    // name. A count of 1 means only frames_ holds the frame.
    for (auto& [plist, names] : sheets_) {
        for (const auto& [name, added] : names) {
            auto f = frames_.find(name);
            if (f != frames_.end() && f->second.get() == added && added->getReferenceCount() == 1)
                dropped_[name] = plist;
        }
    }
    for (auto it = frames_.begin(); it != frames_.end();) {
        it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
    }
    // Takes out list entries whose frame was dropped or replaced, so these raw pointers do not
    // linger for later comparisons.
    for (auto& [plist, names] : sheets_) {
        std::erase_if(names, [this](const auto& entry) {
            auto f = frames_.find(entry.first);
            return f == frames_.end() || f->second.get() != entry.second;
        });
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    // Forgetting the dropped names too means no sheet is reloaded by a name lookup after a full
    // clear.
    dropped_.clear();
}

}  // namespace eng
