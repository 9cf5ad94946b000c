#pragma once
// SkeletonJson: reads a skeleton JSON file with its atlas into SkeletonData.
//
// The subset read is described in README.md beside this file. A file that is
// missing, not JSON, or whose bones cannot be built gives no data and one log
// line. Smaller faults (a value of the wrong type, a slot on an unknown bone,
// an attachment whose region the atlas lacks, a feature outside the subset)
// are counted and reported together in one log line; the rest still loads
// and the faulty part keeps its default or is left out.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonJson {
public:
    /// Reads `jsonFile` and `atlasFile` (resource names or full paths) with
    /// distances multiplied by `scale`. A missing atlas still gives the
    /// skeleton, which then draws nothing (one log line).
    static std::shared_ptr<SkeletonData> readFile(const std::string& jsonFile, const std::string& atlasFile,
                                                  float scale = 1.0f);

    /// Parses skeleton JSON text against an atlas already read (taken over by
    /// the data). `what` names the text in log lines. nullptr when damaged.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, Atlas atlas, float scale,
                                               const std::string& what);
};

}  // namespace eng
