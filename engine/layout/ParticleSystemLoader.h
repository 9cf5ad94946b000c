#pragma once
// ParticleSystemLoader: makes ParticleSystems. Property: "file" (string, a
// particle property list). Without a file, or with a missing or damaged one
// (logged by the system), the system is empty and shows nothing.
#include "engine/layout/NodeLoader.h"

namespace eng {

class ParticleSystemLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void onHandleProperty(Node* node, const std::string& name, const Value& value,
                          LayoutReader& reader) override;
};

}  // namespace eng
