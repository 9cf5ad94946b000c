#pragma once
// OpenTarget: the scene --open starts the host in, with what that scene needs
// (a hero, a track and a level). Parsed here, with no engine, so the command
// line can refuse a bad value before anything starts; SceneOpener builds it.
#include <string>

namespace host {

struct OpenTarget {
    enum class Kind { None, Selection, Garage, Map, Race };
    static constexpr int kHeroes = 10, kTracks = 5, kLevels = 6;

    Kind kind = Kind::None;
    int hero = 1;  // the garage's hero (garage:HERO, or --hero for map and race)
    int track = 0, level = 0;

    /// Reads "selection", "garage:HERO", "map" or "race:TRACK:LEVEL" with
    /// HERO 1 to 10, TRACK 1 to 5 and LEVEL 1 to 6; `hero` is --hero's value
    /// (0 when not given), which only map and race take. On a bad value returns
    /// false and says why in `error`.
    static bool parse(const std::string& text, int hero, OpenTarget& out, std::string& error);
    /// The value as it would be written on the command line ("race:2:6").
    std::string describe() const;
};

}  // namespace host
