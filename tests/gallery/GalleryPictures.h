#pragma once
// The gallery's pictures, drawn in code so that no binary fixture is committed.
//
// Every picture is a handful of flat shapes (discs, rounded boxes, a star),
// sampled 4 x 4 per pixel so edges are smooth, and written as a PNG. The
// sheet and atlas pages match the rectangles of tests/data/gallery/sheet.plist
// and buddy.atlas.
#include <string>

namespace tq::gallery {

/// Writes every picture the gallery shows into `dir` (which must exist).
/// False when one could not be written (one log line names it); the others are
/// still written, and what is missing shows as an empty sprite.
bool writeGalleryPictures(const std::string& dir);

}  // namespace tq::gallery
