/*
 * Reads a text atlas into pages and named regions and finds the texture for each page.
 * initWithFile resolves the path, lets parse build the lists, and calls loadTextures only when
 * parse found a page; parse can also be used alone, which leaves the pages without textures. parse
 * works line by line and uses blank lines, colons and what came before to tell page names, region
 * names and their values apart. A line it cannot use is counted and skipped, so one bad value does
 * not cost the rest of the atlas.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

const char* const kTag = "Atlas";

// Stripping the carriage return matters because parse() splits at line feeds only: without it, a
// blank line in a file with CRLF endings would not look empty and would not end its page.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Reads up to `count` comma-separated integers; false when fewer parse.
bool readInts(const std::string& value, int* out, int count) {
    const char* p = value.c_str();
    for (int i = 0; i < count; ++i) {
        while (*p == ' ' || *p == '\t') ++p;
        char* end = nullptr;
        long v = std::strtol(p, &end, 10);
        // end == p means no digits were found. The range check keeps the value within int and also
        // turns away overflow, for which strtol returns the largest or smallest long.
        if (end == p || v < -1000000 || v > 1000000) return false;
        out[i] = int(v);
        p = end;
        while (*p == ' ' || *p == '\t') ++p;
        if (i + 1 < count) {
            if (*p != ',') return false;
            ++p;
        }
    }
    return true;
}

// Counts problems while parsing and reports them in one line at the end.
struct Problems {
    // Holds the total, but the text of the first problem only, so a badly damaged file still gives
    // one short log line.
    int count = 0;
    std::string first;
    void add(const std::string& what) {
        if (count++ == 0) first = what;
    }
};

}  // namespace

bool Atlas::initWithFile(const std::string& filename) {
    // Cleared before the lookup, so a missing file leaves an empty atlas and not the one loaded
    // earlier.
    pages_.clear();
    regions_.clear();
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) {
        ENG_LOGW(kTag, "atlas %s not found", filename.c_str());
        return false;
    }
    if (!parse(FileUtils::getInstance().getStringFromFile(path), filename)) return false;
    // Uses the resolved path and not `filename`, since the pictures are looked for in the atlas
    // file's real directory.
    loadTextures(path);
    return true;
}

bool Atlas::parse(const std::string& text, const std::string& what) {
    pages_.clear();
    regions_.clear();
    Problems problems;
    bool expectPage = true;      // the next line without a colon names a page
    bool inRegion = false;       // header lines now belong to the last region
    bool regionHasOrig = false;  // "orig" given, else it follows "size"

    // Runs wherever a region can end: at a blank line, at the next name and after the last line.
    // The original size is filled in only then because "size" may stand anywhere among the
    // region's lines. A region of 30 by 40 without "orig" gets an original size of 30 by 40.
    auto finishRegion = [&] {
        if (!inRegion) return;
        AtlasRegion& r = regions_.back();
        if (!regionHasOrig) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        inRegion = false;
    };

    size_t pos = 0;
    int lineNo = 0;
    // `<=` gives text that ends in a line feed one last empty line, which does no harm. After the
    // final line pos is size() + 1, and that ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty()) {
            finishRegion();
            // After a blank line the next name is a page; the names that follow it are regions
            // until another blank line.
            expectPage = true;
            continue;
        }
        // The colon alone decides what a line is, so a page or region name that contains one would
        // be read as a key and a value.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            if (expectPage) {
                AtlasPage page;
                page.name = line;
                pages_.push_back(std::move(page));
                expectPage = false;
            } else {
                AtlasRegion region;
                region.name = line;
                // Cannot be -1: expectPage starts out true and turns false only once a page has
                // been added.
                region.page = int(pages_.size()) - 1;
                regions_.push_back(std::move(region));
                inRegion = true;
                regionHasOrig = false;
            }
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        auto bad = [&] { problems.add("line " + std::to_string(lineNo) + " \"" + line + "\""); };
        if (pages_.empty()) {
            bad();  // a header line before any page name
            continue;
        }
        // Between a page's name and its first region name, values belong to the page.
        if (!inRegion) {
            AtlasPage& page = pages_.back();
            if (key == "size") {
                int v[2];
                if (readInts(value, v, 2) && v[0] >= 0 && v[1] >= 0) {
                    page.width = v[0];
                    page.height = v[1];
                } else {
                    bad();
                }
            }
            // format, filter, repeat, pma, scale: the renderer's own defaults apply.
            continue;
        }
        AtlasRegion& r = regions_.back();
        int v[4];
        // Only a quarter turn or none can be stored; another angle, such as 180, is counted as a
        // problem and leaves the flag as it was.
        if (key == "rotate") {
            if (value == "true" || value == "90") r.rotated = true;
            else if (value == "false" || value == "0") r.rotated = false;
            else bad();
        } else if (key == "xy") {
            if (readInts(value, v, 2)) r.x = v[0], r.y = v[1];
            else bad();
        } else if (key == "size") {
            if (readInts(value, v, 2) && v[0] >= 0 && v[1] >= 0) r.width = v[0], r.height = v[1];
            else bad();
        } else if (key == "bounds") {
            if (readInts(value, v, 4) && v[2] >= 0 && v[3] >= 0) r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
            else bad();
        } else if (key == "orig") {
            if (readInts(value, v, 2) && v[0] >= 0 && v[1] >= 0) {
                r.originalWidth = v[0], r.originalHeight = v[1];
                regionHasOrig = true;
            } else {
                bad();
            }
        } else if (key == "offset") {
            if (readInts(value, v, 2)) r.offsetX = v[0], r.offsetY = v[1];
            else bad();
        } else if (key == "offsets") {
            if (readInts(value, v, 4) && v[2] >= 0 && v[3] >= 0) {
                r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
                regionHasOrig = true;
            } else {
                bad();
            }
        } else if (key == "index") {
            if (readInts(value, v, 1)) r.index = v[0];
            else bad();
        }
        // split, pad and unknown keys are not used.
    }
    finishRegion();

    if (problems.count > 0)
        ENG_LOGW(kTag, "%s: %d unreadable line(s), first %s; they keep their defaults", what.c_str(), problems.count,
                 problems.first.c_str());
    if (pages_.empty()) {
        ENG_LOGW(kTag, "%s holds no atlas page", what.c_str());
        regions_.clear();
        return false;
    }
    return true;
}

void Atlas::loadTextures(const std::string& atlasPath) {
    FileUtils& files = FileUtils::getInstance();
    const size_t slash = atlasPath.find_last_of('/');
    // The slash is kept, so "a/b/hero.atlas" gives "a/b/" and the page name can simply be
    // appended.
    const std::string dir = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash + 1);
    for (AtlasPage& page : pages_) {
        const std::string beside = dir + page.name;
        Texture* texture = nullptr;
        if (!dir.empty() && files.isFileExist(beside)) texture = TextureCache::getInstance().addImage(beside);
        // Reached when there is no picture beside the atlas, and also when there is one but it
        // gave no texture.
        if (!texture) texture = TextureCache::getInstance().addImage(page.name);  // logs when missing
        page.texture = texture;
        // If either dimension is missing, both are taken from the picture, so they belong
        // together.
        if (texture && (page.width <= 0 || page.height <= 0)) {
            page.width = texture->getPixelsWide();
            page.height = texture->getPixelsHigh();
        }
    }
}

// Compares names exactly, in file order, so of several regions that share a name the first in the
// file is returned, whatever its index. The pointer leads into regions_ and is no longer valid
// after the next parse().
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace eng
