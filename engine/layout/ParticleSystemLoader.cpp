/*
 * Creates ParticleSystem nodes and passes their "file" property to initWithFile, while other
 * names, and nodes of other types, go to NodeLoader.
 */
#include "engine/layout/ParticleSystemLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/particles/ParticleSystem.h"

namespace eng {

Node* ParticleSystemLoader::createNode() {
    return createAutoreleased<ParticleSystem>();
}

void ParticleSystemLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                            LayoutReader& reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (!system || name != "file") {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string file;
    // A value that is not a string leaves the system as createNode made it.
    if (readString(reader, name, value, file)) system->initWithFile(file);
}

}  // namespace eng
