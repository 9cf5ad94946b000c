#pragma once
// Atlas: the pages and named regions of a skeleton's text atlas.
//
// The text format (see README.md beside this file): a page is its picture's
// file name followed by "key: value" header lines; every later line without a
// colon names a region of that page, followed by its own "key: value" lines.
// A blank line ends the page. Region rectangles are in page pixels with the
// origin top left; "rotate: true" (or 90) means the region is stored turned
// 90 degrees clockwise in the page, as our sprite sheets store rotated frames.
//
// Page pictures are found next to the atlas file first, then by name through
// FileUtils; a page whose picture is missing keeps its regions but has no
// texture (they draw nothing), with one log line.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

struct AtlasPage {
    std::string name;       ///< the picture's file name as the atlas gives it
    int width = 0, height = 0;  ///< page size in pixels ("size:", else the picture's)
    RefPtr<Texture> texture;    ///< null when the picture could not be loaded
};

struct AtlasRegion {
    std::string name;
    int page = 0;            ///< index into Atlas::getPages()
    int x = 0, y = 0;        ///< top-left corner in the page, pixels
    int width = 0, height = 0;  ///< upright size of the packed (trimmed) pixels
    int originalWidth = 0, originalHeight = 0;  ///< untrimmed size
    int offsetX = 0, offsetY = 0;  ///< trimmed part's corner within the original, from the bottom left
    bool rotated = false;    ///< stored turned 90 degrees clockwise
    int index = -1;          ///< frame index of a numbered sequence, -1 when none
};

class Atlas {
public:
    /// Reads an atlas file (resource name or full path) and loads its page
    /// pictures. False, with one log line, when the file is missing or holds
    /// no page; the atlas is then empty.
    bool initWithFile(const std::string& filename);

    /// Parses atlas text without loading pictures (pages get no texture).
    /// False when it holds no page. Problems in single lines are counted and
    /// reported in one log line naming `what`; the rest still loads.
    bool parse(const std::string& text, const std::string& what);

    /// Loads every page's picture: next to `atlasPath` first, then by name.
    void loadTextures(const std::string& atlasPath);

    /// The first region with the name, or nullptr.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    bool empty() const { return pages_.empty(); }

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace eng
