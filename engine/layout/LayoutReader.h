#pragma once
// LayoutReader: builds a node tree from a layout file (format: README.md).
//
// The reader loads the sprite sheets the file lists, then makes the tree from
// the root down with the loaders of its NodeLoaderLibrary. For each node, in
// this order: the node is made and its properties set; its custom properties
// go to it (MemberVariableAssigner); it is added to its parent; its children
// are made; its member variable and its menu-item or control selector are
// bound on their target (MemberVariableAssigner, SelectorResolver); and, if
// its class is a NodeLoadedListener, onNodeLoaded is called. A target is the
// document's root node ("root") or the owner given to the read ("owner").
//
//   NodeLoaderLibrary library;
//   library.registerNodeLoader("RoadPopup", std::make_unique<RoadPopupLoader>());
//   LayoutReader reader(std::move(library));
//   auto* popup = dynamic_cast<RoadPopup*>(reader.readNodeGraphFromFile("RoadPopup.ccbi"));
//
// Bad input never stops the rest of the tree: an unknown class gives a plain
// Node (its children still load), and a missing sheet or frame, a wrong-typed
// value, or a member variable, selector or custom property nobody takes each
// log one line. Only a file that is missing, not JSON, or without a root
// node object gives no tree: nullptr and one line.
//
// The root's class is what the file says, so callers check it with
// dynamic_cast rather than assume it.
#include <string>
#include <vector>

#include "rapidjson/fwd.h"

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Node.h"

namespace eng {

class LayoutReader {
  public:
    /// A reader with the default loaders.
    LayoutReader();
    explicit LayoutReader(NodeLoaderLibrary library);
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    NodeLoaderLibrary& getNodeLoaderLibrary() { return library_; }

    /// Reads a layout file (resource name or full path). Returns the root node,
    /// autoreleased, or nullptr when the file gives no tree. `owner` may be null;
    /// a binding whose target is "owner" is then logged and left unbound.
    Node* readNodeGraphFromFile(const std::string& fileName, Ref* owner = nullptr);
    /// As above from the file's text; `sourceName` names it in log lines.
    Node* readNodeGraphFromString(const std::string& json, const std::string& sourceName,
                                  Ref* owner = nullptr);

    // --- during a read, for loaders ------------------------------------------------
    /// The document's root node (nullptr while it is being made).
    Node* getRootNode() const { return root_; }
    Ref* getOwner() const { return owner_; }
    /// The parent the current node will be added to (nullptr for the root).
    Node* getParentNode() const;
    /// All properties of the current node as the file gives them (no children).
    const ValueMap& getNodeDescription() const;
    /// Logs one warning naming the file, the current node and the problem.
    void logProblem(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    /// Nodes nested deeper than this are left out, with a log line.
    static constexpr int kMaxDepth = 64;

  private:
    struct Frame {
        Node* parent;
        const ValueMap* description;
        std::string path;  // "root/2/0": child indices from the root
        std::string className;
    };
    Node* readDocument(const rapidjson::Value& document);
    void loadSheets(const rapidjson::Value& sheets);
    RefPtr<Node> loadNode(const rapidjson::Value& object, Node* parent, const std::string& path, int depth);
    void applyProperties(NodeLoader& loader, Node* node, const ValueMap& description);
    void assignCustomProperties(Node* node, const Value& properties);
    /// The object a binding names ("target": "root" or "owner"); nullptr, with
    /// a log line, when there is none.
    Ref* bindingTarget(const ValueMap& binding, const char* what, std::string& nameOut);
    void bindMemberVariable(Node* node, const Value& binding);
    void bindMenuItemSelector(Node* node, const Value& binding);
    void bindControlSelector(Node* node, const Value& binding);

    NodeLoaderLibrary library_;
    NodeLoader fallbackLoader_;  // plain Nodes standing in for what could not be made
    std::string source_;
    Node* root_ = nullptr;
    Ref* owner_ = nullptr;
    std::vector<Frame> frames_;
    bool reading_ = false;
};

}  // namespace eng
