// libFuzzer target for the property-list reader: any bytes must parse or be
// refused without crashing, and whatever parses must write out as a plist
// that reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        return true;
    }();
    (void)quiet;

    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Value root;
    if (!eng::PropertyList::parse(text, root)) return 0;
    eng::PropertyList::dictionaryFromString(text, "fuzz.plist");
    eng::PropertyList::arrayFromString(text, "fuzz.plist");

    std::string written = eng::PropertyList::toXml(root);
    eng::Value again;
    if (!eng::PropertyList::parse(written, again) || eng::PropertyList::toXml(again) != written) {
        std::fprintf(stderr, "written plist does not read back:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
