#pragma once
// NodeLoadedListener: a node class of a layout file that wants to finish its
// own set-up once it is complete.
//
// The reader calls onNodeLoaded once on every node that implements this,
// after its properties and custom properties are set, all its children exist
// (each already notified) and its member variable and selectors are bound.
// The document's root is notified last, so by then every member variable and
// selector of the file is bound.
namespace eng {

class Node;
class NodeLoader;

class NodeLoadedListener {
  public:
    virtual ~NodeLoadedListener() = default;
    /// `nodeLoader` is the loader that made `node`.
    virtual void onNodeLoaded(Node* node, NodeLoader* nodeLoader) = 0;
};

}  // namespace eng
