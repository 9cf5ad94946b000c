#pragma once
// NodeLoader: makes the nodes of one class of a layout file and sets their
// properties.
//
// The reader asks the loader registered under a node's "class" for a new
// node (createNode), then hands it the node's properties one by one
// (onHandleProperty): first the class's own properties in name order, then
// the properties every node has, in a fixed order (see README.md) so that,
// for example, a content size set by the file wins over a sprite frame's and
// a position relative to the parent sees the parent's final size.
//
// This base makes plain Nodes and handles the properties every node has.
// A loader of another class overrides createNode, handles the names of its
// own class in onHandleProperty and passes every other name on to its base;
// a name nobody handles is logged once and ignored. A value of the wrong
// type is logged and ignored; the node keeps its own value.
//
// Game classes register a loader derived from the loader of their engine
// class, overriding createNode only:
//
//   class GarageSceneLoader : public LayerLoader {
//       Node* createNode() override { return createAutoreleased<GarageScene>(); }
//   };
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace eng {

class LayoutReader;

class NodeLoader {
  public:
    virtual ~NodeLoader() = default;

    /// A new node of the loader's class, autoreleased; nullptr when it cannot
    /// be made (the reader then logs it). The base makes a plain Node.
    virtual Node* createNode();

    /// Sets one property of a node this loader made. `reader` gives the node's
    /// parent and whole description, and logs problems with the file and node
    /// named.
    virtual void onHandleProperty(Node* node, const std::string& name, const Value& value,
                                  LayoutReader& reader);

    /// The properties every node has, in the order they are applied.
    static const std::vector<std::string>& getNodeProperties();

  protected:
    // Value readers for onHandleProperty: each stores the value and returns
    // true, or logs that `name` has the wrong type (or range) and returns false.
    static bool readNumber(LayoutReader& reader, const std::string& name, const Value& value, float& out);
    static bool readInt(LayoutReader& reader, const std::string& name, const Value& value, int& out);
    static bool readBool(LayoutReader& reader, const std::string& name, const Value& value, bool& out);
    static bool readString(LayoutReader& reader, const std::string& name, const Value& value,
                           std::string& out);
    /// An array of two numbers.
    static bool readPair(LayoutReader& reader, const std::string& name, const Value& value, Vec2& out);
    /// An integer from 0 to 255.
    static bool readByte(LayoutReader& reader, const std::string& name, const Value& value, uint8_t& out);
    /// An array of three integers from 0 to 255.
    static bool readColor(LayoutReader& reader, const std::string& name, const Value& value, Color3B& out);
};

}  // namespace eng
