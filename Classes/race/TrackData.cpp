/*
 * Maps a race track to one of four JSON files and turns the file's two arrays of [x, y] pairs into
 * point lists, all or nothing: a caller gets both lists or two empty ones.
 */
#include "race/TrackData.h"

#include <rapidjson/document.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// A number beyond float's range (1e39) would become an infinite point, which
// the physics world cannot take: such a list counts as damaged.
bool readPairs(const rapidjson::Value& doc, const char* key, std::vector<eng::Vec2>& out) {
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsArray()) return false;
    out.reserve(it->value.Size());
    for (const auto& row : it->value.GetArray()) {
        if (!row.IsArray() || row.Size() != 2 || !row[0].IsNumber() || !row[1].IsNumber()) return false;
        const double x = row[0].GetDouble(), y = row[1].GetDouble();
        // Written as a negated <= so that a NaN, which fails every such comparison, is refused
        // too.
        if (!(std::fabs(x) <= FLT_MAX) || !(std::fabs(y) <= FLT_MAX)) return false;
        out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return true;
}

}  // namespace

int TrackData::listForTrack(int track) {
    // Track 5 shares list 3; track 4 gives 4 and track 6 gives 0, which load answers with empty
    // lists.
    if (track == 5) return 3;
    return track >= 1 && track <= 4 ? track : 0;
}

TrackData TrackData::load(int list) {
    TrackData data;
    if (list < 1 || list > 4) return data;
    const std::string file = "tracks/track-" + std::to_string(list) + ".json";
    const std::string text = eng::FileUtils::getInstance().getStringFromFile(file);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // The ground list may already be filled when the coins fail, so the failure path returns a
    // fresh TrackData instead of data.
    if (doc.HasParseError() || !doc.IsObject() || !readPairs(doc, "ground", data.ground) ||
        !readPairs(doc, "coins", data.coins)) {
        ENG_LOGW("race", "'%s' is missing or damaged; the track has no ground and no coins", file.c_str());
        return TrackData{};
    }
    return data;
}
