#pragma once
// SpriteFrameCache: named sprite frames, from sprite sheets and from pictures.
//
// Sprite-sheet format (an XML property list, written by our asset generator):
//
//   <dict>
//     texture   string   the sheet picture's file name; looked up next to the
//                        plist first, then through FileUtils
//     frames    dict     frame name -> frame dictionary:
//       x, y       integer  the frame's rectangle in the sheet, pixels, origin
//       w, h       integer  top left; w and h are the upright size
//       rotated    boolean  stored turned 90 degrees clockwise, occupying h x w
//                           pixels at (x, y) (our packer writes false)
//       sourceW,   integer  the untrimmed size in pixels (w, h when absent)
//       sourceH
//       offsetX,   real     offset in pixels of the trimmed rectangle's centre
//       offsetY             from the untrimmed centre, y up (0 when absent)
//   </dict>
//
//   <dict>
//     <key>texture</key><string>garage.png</string>
//     <key>frames</key>
//     <dict>
//       <key>wheel-1.png</key>
//       <dict>
//         <key>x</key><integer>2</integer>   <key>y</key><integer>2</integer>
//         <key>w</key><integer>120</integer> <key>h</key><integer>118</integer>
//         <key>rotated</key><false/>
//         <key>sourceW</key><integer>124</integer> <key>sourceH</key><integer>124</integer>
//         <key>offsetX</key><real>1</real> <key>offsetY</key><real>-2</real>
//       </dict>
//     </dict>
//   </dict>
//
// A missing or damaged sheet, or a missing sheet picture, logs one line naming
// it and adds nothing; frames whose rectangle leaves the picture are skipped,
// with one line per sheet. A frame name already known is replaced by the
// newer sheet's frame.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    /// Adds every frame of a sheet plist (resource name or full path). False
    /// when nothing could be added. A sheet already added is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above with the sheet picture given instead of the plist's "texture".
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Adds several sheets at once, decoding their pictures on worker threads
    /// (the plists are read and the textures made on the calling thread).
    /// Returns how many sheets were added. A sheet whose plist says
    /// "pixelFormat" "A8" keeps only its picture's alpha (masks, stencils).
    size_t addSpriteFramesWithFiles(const std::vector<std::string>& plists);

    /// Adds a frame under a name (the frame takes the name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Adds a frame made from part of a picture file, `rectInPixels` with origin
    /// top left. nullptr, with a log line, when the picture is missing or the
    /// rectangle leaves it.
    SpriteFrame* addSpriteFrameFromFile(const std::string& name, const std::string& pictureFile,
                                        const Rect& rectInPixels);

    /// The frame of that name, or nullptr (silently: callers say what was wanted).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames a sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Drops frames nobody but the cache holds. A dropped frame of a sheet
    /// comes back when its name is asked for again (the sheet is read anew),
    /// so scenes that made their sheets' frames once keep finding them.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plist, const std::string* textureFile);
    /// A sheet's plist read and its picture found, ready for addSheet.
    struct SheetFile {
        std::string full;     // the plist's full path ("" when missing)
        std::string picture;  // the picture's full path ("" when unknown)
        PixelFormat format = PixelFormat::RGBA8888;
    };
    SheetFile findSheet(const std::string& plist, const std::string* textureFile, ValueMap* root) const;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Full plist path -> the frames it added (compared, never dereferenced).
    std::map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> sheets_;
    // Frame name -> full plist path of the sheet it was dropped from.
    mutable std::map<std::string, std::string> dropped_;
    bool reloadDropped(const std::string& name);
};

}  // namespace eng
