#pragma once
// MemberVariableAssigner: what a layout file's target implements to be handed
// the nodes it names and the custom properties set on it.
//
// Member variables. A node of a layout may carry a member-variable name and a
// target (the document's root node or the reader's owner). Once that node and
// its children are made, the reader calls onAssignCCBMemberVariable on the
// target; the target keeps the node (retaining it if it must outlive the
// tree) and answers true. A false answer, or a target that does not implement
// this interface, leaves the name unbound with one log line.
//
// Custom properties. Values a layout sets under names of the game's own
// (number, bool or string) go to the node that carries them, through
// onAssignCCBCustomProperty with that node as target, before its children are
// made. A property nobody takes is logged once.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace eng {

class MemberVariableAssigner {
  public:
    virtual ~MemberVariableAssigner() = default;

    /// True when `memberVariableName` was taken; `node` is owned by the tree.
    virtual bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                           Node* node) = 0;

    /// True when the property was taken; the default takes none.
    virtual bool onAssignCCBCustomProperty(Ref* /*target*/, const std::string& /*propertyName*/,
                                           const Value& /*value*/) {
        return false;
    }
};

}  // namespace eng
