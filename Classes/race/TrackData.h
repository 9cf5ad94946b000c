#pragma once
// The ground and coin lists of a track shape, read from "tracks/track-T.json"
// (written by the asset generator from assets/tracks/). Ground points keep the
// lists' block encoding (x within the current 2000-unit block, 2000 closing
// it); coins are absolute. Both are in track units.
#include <vector>

#include "engine/base/Geometry.h"

class TrackData {
  public:
    /// The list of ground-list number `list` (1 to 4); empty, with one log line,
    /// for any other number or a missing or damaged file (a point beyond
    /// float range counts as damage).
    static TrackData load(int list);
    /// The list a race on track `track` uses: 3 for track 5, 0 (none) outside 1 to 5.
    static int listForTrack(int track);

    std::vector<eng::Vec2> ground;
    std::vector<eng::Vec2> coins;
};
