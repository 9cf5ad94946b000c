/*
 * Turns the text of --open and the number of --hero into a checked OpenTarget, and a target back
 * into text. parse splits the text at its colons, picks the kind by the first field together with
 * the number of fields, and checks the ranges. The result is gathered in a local target and copied
 * out only once everything has passed, so a refused value leaves `out` as it was.
 */
#include "OpenTarget.h"

#include <charconv>
#include <vector>

namespace host {

namespace {
// Takes the whole field or nothing: "2x", " 2", "+2", an empty field and a number too big for int
// all fail, and `out` then keeps its value.
bool readNumber(const std::string& s, int min, int max, int& out) {
    int v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// "race:2:6" -> {"race", "2", "6"}
std::vector<std::string> fields(const std::string& text) {
    // One empty field to begin with, so f[0] in parse exists even for empty text. "garage:" yields
    // an empty second field, which readNumber refuses.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ':')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}
}  // namespace

bool OpenTarget::parse(const std::string& text, int hero, OpenTarget& out, std::string& error) {
    const std::vector<std::string> f = fields(text);
    const std::string& name = f[0];
    const std::string heroRange = "the hero is 1 to " + std::to_string(kHeroes);
    OpenTarget t;
    if (name == "selection" && f.size() == 1) {
        t.kind = Kind::Selection;
    } else if (name == "garage" && f.size() == 2) {
        t.kind = Kind::Garage;
        if (!readNumber(f[1], 1, kHeroes, t.hero)) {
            error = "--open " + text + ": " + heroRange;
            return false;
        }
    } else if (name == "map" && f.size() == 1) {
        t.kind = Kind::Map;
    } else if (name == "race" && f.size() == 3) {
        t.kind = Kind::Race;
        if (!readNumber(f[1], 1, kTracks, t.track) || !readNumber(f[2], 1, kLevels, t.level)) {
            error = "--open " + text + ": the track is 1 to " + std::to_string(kTracks) + " and the level 1 to " +
                    std::to_string(kLevels);
            return false;
        }
    } else {
        error = "--open wants selection, garage:HERO, map or race:TRACK:LEVEL, not '" + text + "'";
        return false;
    }
    // Zero stands for no --hero: map and race then keep the default hero 1. A negative number gets
    // past this test and is refused by the range check below.
    if (hero != 0) {
        if (t.kind != Kind::Map && t.kind != Kind::Race) {
            error = "--hero goes with --open map or --open race:TRACK:LEVEL (the garage takes garage:HERO)";
            return false;
        }
        if (hero < 1 || hero > kHeroes) {
            error = "--hero " + std::to_string(hero) + ": " + heroRange;
            return false;
        }
        t.hero = hero;
    }
    out = t;
    return true;
}

// A hero given for map or race is not part of the text: map with hero 3 still reads "map".
std::string OpenTarget::describe() const {
    switch (kind) {
        case Kind::None: return "";
        case Kind::Selection: return "selection";
        case Kind::Garage: return "garage:" + std::to_string(hero);
        case Kind::Map: return "map";
        case Kind::Race: return "race:" + std::to_string(track) + ":" + std::to_string(level);
    }
    return "";
}

}  // namespace host
