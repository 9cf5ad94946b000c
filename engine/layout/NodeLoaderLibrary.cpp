/*
 * Maps layout class names to the loaders that make and fill their nodes. The constructor enters
 * the built-in classes, game code may add or replace entries through registerNodeLoader, and
 * getNodeLoader looks them up by exact name. The map owns each loader.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Log.h"
#include "engine/layout/ButtonLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuItemSpriteLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace eng {

NodeLoaderLibrary::NodeLoaderLibrary() {
    loaders_["Node"] = std::make_unique<NodeLoader>();
    loaders_["Layer"] = std::make_unique<LayerLoader>();
    loaders_["LayerColor"] = std::make_unique<LayerColorLoader>();
    loaders_["Sprite"] = std::make_unique<SpriteLoader>();
    loaders_["Label"] = std::make_unique<LabelLoader>();
    loaders_["Menu"] = std::make_unique<MenuLoader>();
    loaders_["MenuItemImage"] = std::make_unique<MenuItemImageLoader>();
    loaders_["MenuItemSprite"] = std::make_unique<MenuItemSpriteLoader>();
    loaders_["Button"] = std::make_unique<ButtonLoader>();
    loaders_["ParticleSystem"] = std::make_unique<ParticleSystemLoader>();
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, std::unique_ptr<NodeLoader> loader) {
    if (className.empty() || !loader) {
        ENG_LOGW("layout", "refusing to register %s under \"%s\"", loader ? "a loader" : "no loader",
                 className.c_str());
        return;
    }
    // Assigning over an existing entry destroys the loader it held, so a pointer getNodeLoader
    // returned for that name earlier dangles.
    loaders_[className] = std::move(loader);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    // find, unlike operator[], adds no entry for an unknown name. The returned pointer is borrowed
    // from the map.
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace eng
