/*
 * Builds a node tree from a JSON layout. After parsing, the sprite sheets are loaded, then
 * loadNode works down from "root": it turns an object into a ValueMap, has a loader make the node,
 * applies the properties, adds the node to its parent, reads the children, and last binds names
 * and reports the node as loaded. The state of the read (source, owner, root and the stack of
 * frames) is kept in the reader, so one reader does one read at a time. Faults inside a node are
 * logged with its path, and the read goes on where it can.
 */
#include "engine/layout/LayoutReader.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "rapidjson/document.h"
#include "rapidjson/error/en.h"

namespace eng {

namespace {

constexpr const char* kTag = "layout";
// Property values are numbers, strings and short arrays; anything nested
// deeper than this is not a property of ours.
constexpr int kMaxValueDepth = 16;

// Keys of a node object that the reader handles itself.
bool isReaderKey(const std::string& name) {
    // A key that loadNode handles has to be listed here, or applyProperties would also hand it to
    // the loader as a property.
    return name == "class" || name == "children" || name == "memberVariable" || name == "selector" ||
           name == "control" || name == "customProperties";
}

// Copies a JSON value into a Value, calling itself for arrays and objects. On failure it returns
// false and leaves out untouched, because containers are built in locals and moved over only when
// complete.
bool toValue(const rapidjson::Value& json, Value& out, int depth) {
    // The property's own value has depth 0, so an element inside 16 nested arrays still passes and
    // one inside 17 makes the whole property fail.
    if (depth > kMaxValueDepth) return false;
    switch (json.GetType()) {
        case rapidjson::kNullType:
            out = Value();
            return true;
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            out = Value(json.GetBool());
            return true;
        case rapidjson::kNumberType:
            // Whole numbers that do not fit an int become doubles: 7 stays an integer, 3000000000
            // does not. A number written as 2.0 is a double too.
            out = json.IsInt() ? Value(json.GetInt()) : Value(json.GetDouble());
            return true;
        case rapidjson::kStringType:
            // The explicit length keeps text after an embedded zero character.
            out = Value(std::string(json.GetString(), json.GetStringLength()));
            return true;
        case rapidjson::kArrayType: {
            ValueVector items;
            items.reserve(json.Size());
            for (const auto& element : json.GetArray()) {
                Value item;
                if (!toValue(element, item, depth + 1)) return false;
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
            return true;
        }
        case rapidjson::kObjectType: {
            ValueMap map;
            for (const auto& member : json.GetObject()) {
                Value item;
                if (!toValue(member.value, item, depth + 1)) return false;
                // When a key occurs twice in an object, the later value replaces the earlier one.
                map[std::string(member.name.GetString(), member.name.GetStringLength())] = std::move(item);
            }
            out = Value(std::move(map));
            return true;
        }
    }
    return false;
}

// Bits of the touch events a control selector hears.
unsigned eventBit(Button::TouchEventType type) {
    // The event's number is its bit position, so a set of events fits in one mask and is tested
    // with a single "and".
    return 1u << static_cast<unsigned>(type);
}

}  // namespace

LayoutReader::LayoutReader() = default;

LayoutReader::LayoutReader(NodeLoaderLibrary library) : library_(std::move(library)) {}

Node* LayoutReader::readNodeGraphFromFile(const std::string& fileName, Ref* owner) {
    FileUtils& files = FileUtils::getInstance();
    // Tested first so that a missing file is logged as missing and not as invalid JSON.
    if (!files.isFileExist(fileName)) {
        ENG_LOGW(kTag, "layout file %s is missing; no tree", fileName.c_str());
        return nullptr;
    }
    return readNodeGraphFromString(files.getStringFromFile(fileName), fileName, owner);
}

Node* LayoutReader::readNodeGraphFromString(const std::string& json, const std::string& sourceName,
                                            Ref* owner) {
    // A nested read would overwrite the source, owner, root and frames that the outer read is
    // still using, so it is refused before anything is changed.
    if (reading_) {
        // A node's call-in reading with the reader that is making it.
        ENG_LOGW(kTag, "%s: the reader is busy with %s; use a reader of its own", sourceName.c_str(),
                 source_.c_str());
        return nullptr;
    }
    rapidjson::Document document;
    // Iterative parsing keeps deeply nested input from using up the call stack, which recursive
    // parsing could do before any depth limit here is reached.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        ENG_LOGW(kTag, "%s is not valid JSON (%s at byte %zu); no tree", sourceName.c_str(),
                 rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // Set only once the text has parsed, so the early returns above have nothing to undo.
    reading_ = true;
    source_ = sourceName;
    owner_ = owner;
    root_ = nullptr;
    Node* root = readDocument(document);
    // The owner and root pointers are not kept past the read, and the reader can be used again.
    reading_ = false;
    owner_ = nullptr;
    root_ = nullptr;
    frames_.clear();
    return root;
}

Node* LayoutReader::readDocument(const rapidjson::Value& document) {
    if (!document.IsObject()) {
        ENG_LOGW(kTag, "%s: the document is not a JSON object; no tree", source_.c_str());
        return nullptr;
    }
    // Every frame a node may name must be known before the first node is made.
    if (auto sheets = document.FindMember("sheets"); sheets != document.MemberEnd())
        loadSheets(sheets->value);
    // The sheets are loaded even when this check then fails.
    auto root = document.FindMember("root");
    if (root == document.MemberEnd() || !root->value.IsObject()) {
        ENG_LOGW(kTag, "%s: no \"root\" node object; no tree", source_.c_str());
        return nullptr;
    }
    // The tree is autoreleased by its loaders; this reference only keeps it
    // whole while call-ins run.
    RefPtr<Node> tree = loadNode(root->value, nullptr, "root", 0);
    // The RefPtr lets go on return, so the caller gets a borrowed pointer and must retain the tree
    // or add it to a parent to keep it.
    return tree.get();
}

void LayoutReader::loadSheets(const rapidjson::Value& sheets) {
    if (!sheets.IsArray()) {
        logProblem("\"sheets\" needs an array of sprite-sheet names; ignored");
        return;
    }
    // A bad entry is skipped by itself; the sheets after it are still loaded.
    for (const auto& sheet : sheets.GetArray()) {
        if (!sheet.IsString()) {
            logProblem("a sheet name is not a string; skipped");
            continue;
        }
        // A missing or damaged sheet is logged by the cache, once.
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            std::string(sheet.GetString(), sheet.GetStringLength()));
    }
}

RefPtr<Node> LayoutReader::loadNode(const rapidjson::Value& object, Node* parent, const std::string& path,
                                    int depth) {
    ValueMap description;
    // The frame points at the local description, which is declared first and so outlives the
    // frame. Frames pushed for children may move the vector's elements, but not the map they point
    // to.
    frames_.push_back(Frame{parent, &description, path, ""});
    // Pops the frame on every way out, including the early returns, so the parent's frame is on
    // top again when its loop goes on.
    struct PopFrame {
        std::vector<Frame>& frames;
        ~PopFrame() { frames.pop_back(); }
    } popFrame{frames_};

    const rapidjson::Value* children = nullptr;
    for (const auto& member : object.GetObject()) {
        std::string name(member.name.GetString(), member.name.GetStringLength());
        // Only remembered here, since the children need this node as their parent. They are also
        // kept out of the description, so the value depth limit does not apply to them.
        if (name == "children") {
            children = &member.value;
            continue;
        }
        Value value;
        if (toValue(member.value, value, 0))
            description[name] = std::move(value);
        else
            logProblem("\"%s\" is nested too deeply; ignored", name.c_str());
    }

    // Make the node.
    std::string className = "Node";
    const Value& classValue = valueForKey(description, "class");
    if (classValue.getType() == Value::Type::STRING)
        className = classValue.asString();
    else
        logProblem(classValue.isNull() ? "no \"class\"; a plain Node stands in"
                                       : "\"class\" needs a string; a plain Node stands in");
    // From here on logProblem can name the class. The name from the file is kept even when a plain
    // Node stands in, so the log shows what was asked for.
    frames_.back().className = className;
    NodeLoader* loader = library_.getNodeLoader(className);
    if (!loader) {
        logProblem("unknown class; a plain Node stands in");
        loader = &fallbackLoader_;
    }
    RefPtr<Node> node = loader->createNode();
    // A root that cannot be made ends the read. Further down a plain Node takes the place, so the
    // children in the file still have a parent.
    if (!node && !parent) {
        logProblem("the root could not be made; no tree");
        return {};
    }
    if (!node) {
        logProblem("the node could not be made; a plain Node stands in");
        loader = &fallbackLoader_;
        node = loader->createNode();
        if (!node) return {};
    }
    // Set before any binding runs, because the root's own bindings and those of its descendants
    // may target "root".
    if (!parent) root_ = node.get();

    applyProperties(*loader, node, description);
    if (auto it = description.find("customProperties"); it != description.end())
        assignCustomProperties(node, it->second);
    // Comes after the properties, so a z order given in the layout is already on the node when it
    // is added.
    if (parent) parent->addChild(node, node->getLocalZOrder());

    if (children) {
        if (!children->IsArray()) {
            // The root has depth 0, so nodes at depth kMaxDepth are still made and only their
            // children are left out. This also bounds the recursion.
            logProblem("\"children\" needs an array of node objects; ignored");
        } else if (depth + 1 > kMaxDepth) {
            logProblem("children nested more than %d levels deep are left out", kMaxDepth);
        } else {
            rapidjson::SizeType index = 0;
            for (const auto& child : children->GetArray()) {
                if (child.IsObject())
                    loadNode(child, node, path + "/" + std::to_string(index), depth + 1);
                else
                    logProblem("child %u is not a node object; skipped", unsigned(index));
                // Skipped entries count too, so the number in a path is the position in the file's
                // array: with a string at 0, the next node is "root/1".
                ++index;
            }
        }
    }

    // Bindings wait until the children are done, so a callee is handed a node whose subtree is
    // complete.
    if (auto it = description.find("memberVariable"); it != description.end())
        bindMemberVariable(node, it->second);
    if (auto it = description.find("selector"); it != description.end())
        bindMenuItemSelector(node, it->second);
    if (auto it = description.find("control"); it != description.end()) bindControlSelector(node, it->second);
    // Children report before their parent. Siblings later in the file do not exist yet at this
    // point, so only the root's call comes after all other nodes are made and bound.
    if (auto* listener = dynamic_cast<NodeLoadedListener*>(node.get())) listener->onNodeLoaded(node, loader);
    return node;
}

// Hands over the class's own properties first, in the map's order, then the common ones in the
// order of getNodeProperties(). Where both set the same thing, the common one therefore has the
// last word.
void LayoutReader::applyProperties(NodeLoader& loader, Node* node, const ValueMap& description) {
    const std::vector<std::string>& common = NodeLoader::getNodeProperties();
    auto isCommon = [&common](const std::string& name) {
        for (const std::string& c : common)
            if (c == name) return true;
        return false;
    };
    for (const auto& [name, value] : description)
        if (!isReaderKey(name) && !isCommon(name)) loader.onHandleProperty(node, name, value, *this);
    // The common names go through the same loader, so a derived loader can handle these as well.
    for (const std::string& name : common)
        if (auto it = description.find(name); it != description.end())
            loader.onHandleProperty(node, name, it->second, *this);
}

// Offers the values to the node itself, not to the root or owner. This runs before the node has
// its parent and its children, so the receiver cannot rely on either.
void LayoutReader::assignCustomProperties(Node* node, const Value& properties) {
    if (properties.getType() != Value::Type::MAP) {
        logProblem("\"customProperties\" needs an object; ignored");
        return;
    }
    auto* assigner = dynamic_cast<MemberVariableAssigner*>(node);
    for (const auto& [name, value] : properties.asValueMap()) {
        switch (value.getType()) {
            case Value::Type::BOOLEAN:
            case Value::Type::INTEGER:
            case Value::Type::FLOAT:
            case Value::Type::DOUBLE:
            case Value::Type::STRING:
                break;
            // Null, arrays and objects are refused one by one; the other properties are still
            // offered.
            default:
                logProblem("custom property \"%s\" needs a number, true/false or a string; ignored",
                           name.c_str());
                continue;
        }
        if (!assigner || !assigner->onAssignCCBCustomProperty(node, name, value))
            logProblem("custom property \"%s\" was taken by nobody", name.c_str());
    }
}

// Reads the "name" and "target" shared by the three kinds of binding. A null result means the
// reason has been logged, so callers just return. What is passed in is the binding's key, used
// only in the messages.
Ref* LayoutReader::bindingTarget(const ValueMap& binding, const char* what, std::string& nameOut) {
    const Value& name = valueForKey(binding, "name");
    if (name.getType() != Value::Type::STRING || name.asString().empty()) {
        logProblem("\"%s\" needs a \"name\" string; ignored", what);
        return nullptr;
    }
    nameOut = name.asString();
    const Value& target = valueForKey(binding, "target");
    // The target is optional: {"name": "title"} alone binds to the root.
    const std::string targetName = target.isNull() ? "root" : target.asString();
    if (target.getType() != Value::Type::STRING && !target.isNull()) {
        logProblem("\"%s\" \"%s\": \"target\" needs \"root\" or \"owner\"; ignored", what, nameOut.c_str());
        return nullptr;
    }
    if (targetName == "root") return root_;
    if (targetName != "owner") {
        logProblem("\"%s\" \"%s\": target \"%s\" is not \"root\" or \"owner\"; ignored", what,
                   nameOut.c_str(), targetName.c_str());
        return nullptr;
    }
    // A null owner is logged here and then returned like the other failures.
    if (!owner_)
        logProblem("\"%s\" \"%s\" targets the owner, but the read has none; unbound", what, nameOut.c_str());
    return owner_;
}

// Offers the node to the target under the given name. A target that is no assigner and one that
// answers false are logged alike.
void LayoutReader::bindMemberVariable(Node* node, const Value& binding) {
    if (binding.getType() != Value::Type::MAP) {
        logProblem("\"memberVariable\" needs an object with \"name\" and \"target\"; ignored");
        return;
    }
    std::string name;
    Ref* target = bindingTarget(binding.asValueMap(), "memberVariable", name);
    if (!target) return;
    auto* assigner = dynamic_cast<MemberVariableAssigner*>(target);
    if (!assigner || !assigner->onAssignCCBMemberVariable(target, name, node))
        logProblem("member variable \"%s\" was bound by nobody", name.c_str());
}

// Asks the target for a callback by name and sets it on the menu item. The node's type is checked
// first, so the target is not asked on behalf of other nodes.
void LayoutReader::bindMenuItemSelector(Node* node, const Value& binding) {
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item) {
        logProblem("\"selector\" on a node that is not a menu item; ignored");
        return;
    }
    if (binding.getType() != Value::Type::MAP) {
        logProblem("\"selector\" needs an object with \"name\" and \"target\"; ignored");
        return;
    }
    std::string name;
    Ref* target = bindingTarget(binding.asValueMap(), "selector", name);
    if (!target) return;
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    MenuItem::Callback callback;
    if (resolver) callback = resolver->onResolveCCBCCMenuItemSelector(target, name);
    // Covers a target that is no resolver as well as one that returned nothing; either way the
    // item's callback is not replaced.
    if (!callback) {
        logProblem("menu selector \"%s\" was resolved by nobody", name.c_str());
        return;
    }
    item->setCallback(std::move(callback));
}

// Works like the menu selector, but the handler also learns which touch event came, and "events"
// chooses those it hears.
void LayoutReader::bindControlSelector(Node* node, const Value& binding) {
    auto* button = dynamic_cast<Button*>(node);
    if (!button) {
        logProblem("\"control\" on a node that is not a button; ignored");
        return;
    }
    if (binding.getType() != Value::Type::MAP) {
        logProblem("\"control\" needs an object with \"name\", \"target\" and \"events\"; ignored");
        return;
    }
    std::string name;
    Ref* target = bindingTarget(binding.asValueMap(), "control", name);
    if (!target) return;

    // Without "events" the handler hears only ENDED, the release that completes a press.
    unsigned events = eventBit(Button::TouchEventType::ENDED);
    const Value& list = valueForKey(binding.asValueMap(), "events");
    if (!list.isNull()) {
        // A given list replaces the default: ["began"] hears BEGAN and not ENDED, and ["began",
        // "ended"] sets both bits.
        events = 0;
        if (list.getType() != Value::Type::VECTOR)
            logProblem("control \"%s\": \"events\" needs an array of event names", name.c_str());
        for (const Value& event : list.asValueVector()) {
            // An entry that is not a string becomes empty text and is logged below as an unknown
            // event.
            const std::string e = event.getType() == Value::Type::STRING ? event.asString() : "";
            if (e == "began")
                events |= eventBit(Button::TouchEventType::BEGAN);
            else if (e == "moved")
                events |= eventBit(Button::TouchEventType::MOVED);
            else if (e == "ended")
                events |= eventBit(Button::TouchEventType::ENDED);
            else if (e == "cancelled")
                events |= eventBit(Button::TouchEventType::CANCELED);
            else
                logProblem("control \"%s\": unknown event \"%s\" (began, moved, ended, cancelled); skipped",
                           name.c_str(), e.c_str());
        }
        // Reached with an empty list or with no known name in it. The target is then not asked for
        // a handler.
        if (!events) {
            logProblem("control \"%s\" lists no event; unbound", name.c_str());
            return;
        }
    }
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    SelectorResolver::ControlHandler handler;
    if (resolver) handler = resolver->onResolveCCBCCControlSelector(target, name);
    if (!handler) {
        logProblem("control selector \"%s\" was resolved by nobody", name.c_str());
        return;
    }
    // The lambda owns the handler and a copy of the mask, so it needs nothing from the reader once
    // the read is over.
    button->addTouchEventListener(
        [handler = std::move(handler), events](Ref* sender, Button::TouchEventType type) {
            if (events & eventBit(type)) handler(sender, type);
        });
}

// Null outside a read and also while the root is being made, so null alone does not tell the two
// apart.
Node* LayoutReader::getParentNode() const {
    return frames_.empty() ? nullptr : frames_.back().parent;
}

// The reference is good only while the current node is being loaded, since the map is a local of
// loadNode. Loaders use it to look at a second property while handling one, as ButtonLoader does
// with "pictureType".
const ValueMap& LayoutReader::getNodeDescription() const {
    static const ValueMap empty;
    return frames_.empty() ? empty : *frames_.back().description;
}

void LayoutReader::logProblem(const char* format, ...) const {
    char message[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and the closing zero.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // No frame exists while the sheets are loaded, so those messages name only the source.
    if (frames_.empty())
        ENG_LOGW(kTag, "%s: %s", source_.c_str(), message);
    else
        ENG_LOGW(kTag, "%s: %s (%s): %s", source_.c_str(), frames_.back().path.c_str(),
                 frames_.back().className.c_str(), message);
}

}  // namespace eng
