// libFuzzer target for particle files: any bytes either fail to parse as a
// property list or give settings within the documented ranges, and a system
// built from them runs for a second of frames without crashing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        return true;
    }();
    (void)quiet;

    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Value root;
    if (!eng::PropertyList::parse(text, root) || root.getType() != eng::Value::Type::MAP) return 0;
    const eng::ValueMap& map = root.asValueMap();

    eng::ParticleSettings settings = eng::ParticleSettings::fromValueMap(map, "fuzz.plist");
    if (settings.maxParticles < 0 || settings.maxParticles > eng::ParticleSettings::MAX_PARTICLES_LIMIT ||
        !std::isfinite(settings.emissionRate) || !std::isfinite(settings.life)) {
        std::fprintf(stderr, "settings out of range: max %d rate %f life %f\n", settings.maxParticles,
                     double(settings.emissionRate), double(settings.life));
        std::abort();
    }

    eng::ParticleSystem* system = eng::ParticleSystem::create(map);
    if (!system) return 0;
    system->retain();
    for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60.0f);
    system->release();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
