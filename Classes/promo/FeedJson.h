#pragma once
// Reading the banner feed, whose every value comes from the network: a value
// of the wrong type reads as missing, never as an error or a crash.
#include <rapidjson/document.h>

#include <string>

namespace feedjson {

/// The member `key` of `object`; null when `object` is null or not an object, or has no such member.
const rapidjson::Value* member(const rapidjson::Value* object, const char* key);
/// The string's bytes; "" for null or anything but a string.
std::string string(const rapidjson::Value* value);
/// The integer; 0 for null or anything but an integer that fits an int.
int integer(const rapidjson::Value* value);
/// object -> key -> "large" when `imageSize` is "large", else "medium".
std::string picture(const rapidjson::Value* object, const char* key, const std::string& imageSize);

}  // namespace feedjson
