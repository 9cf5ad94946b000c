#pragma once
// NodeLoaderLibrary: the loaders a LayoutReader uses, by class name.
//
// A new library holds the loaders of the built-in classes: "Node", "Layer",
// "LayerColor", "Sprite", "Label", "Menu", "MenuItemImage", "MenuItemSprite",
// "Button" and "ParticleSystem". Game classes add theirs under the class name
// the layout files use. The library owns its loaders; it is moved into the
// reader that uses it.
#include <map>
#include <memory>
#include <string>

#include "engine/layout/NodeLoader.h"

namespace eng {

class NodeLoaderLibrary {
  public:
    /// A library with the default loaders.
    NodeLoaderLibrary();
    NodeLoaderLibrary(NodeLoaderLibrary&&) noexcept = default;
    NodeLoaderLibrary& operator=(NodeLoaderLibrary&&) noexcept = default;

    /// Registers the loader of a class name, replacing any loader it had. A
    /// null loader or an empty name is refused with a log line.
    void registerNodeLoader(const std::string& className, std::unique_ptr<NodeLoader> loader);
    /// The loader of a class name, or nullptr.
    NodeLoader* getNodeLoader(const std::string& className) const;

  private:
    std::map<std::string, std::unique_ptr<NodeLoader>> loaders_;
};

}  // namespace eng
