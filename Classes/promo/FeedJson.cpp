/*
 * Readers that turn anything absent or of the wrong type into null, an empty string or 0; since
 * each accepts null, lookups can be nested without checks in between.
 */
#include "promo/FeedJson.h"

namespace feedjson {

const rapidjson::Value* member(const rapidjson::Value* object, const char* key) {
    if (!object || !object->IsObject()) return nullptr;
    auto it = object->FindMember(key);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

std::string string(const rapidjson::Value* value) {
    if (!value || !value->IsString()) return {};
    // The explicit length keeps bytes that follow an embedded zero.
    return std::string(value->GetString(), value->GetStringLength());
}

int integer(const rapidjson::Value* value) {
    // A number beyond int, such as 3000000000, also gives 0.
    return value && value->IsInt() ? value->GetInt() : 0;
}

std::string picture(const rapidjson::Value* object, const char* key, const std::string& imageSize) {
    return string(member(member(object, key), imageSize == "large" ? "large" : "medium"));
}

}  // namespace feedjson
