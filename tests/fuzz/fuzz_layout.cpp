// libFuzzer target for the layout reader: any bytes must give a tree or
// nullptr without crashing, with every call-in taking what it is offered so
// that binding paths run too.
//
// Inputs naming device or process files are skipped: reading /dev/zero as a
// picture would never end, and that is the file layer's business, not the
// reader's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

class Taker : public eng::SelectorResolver, public eng::MemberVariableAssigner {
  public:
    eng::MenuItem::Callback onResolveCCBCCMenuItemSelector(eng::Ref*, const std::string&) override {
        return [](eng::Ref*) {};
    }
    ControlHandler onResolveCCBCCControlSelector(eng::Ref*, const std::string&) override {
        return [](eng::Ref*, eng::Button::TouchEventType) {};
    }
    bool onAssignCCBMemberVariable(eng::Ref*, const std::string&, eng::Node* node) override {
        last = node;
        return true;
    }
    bool onAssignCCBCustomProperty(eng::Ref*, const std::string&, const eng::Value&) override { return true; }
    eng::RefPtr<eng::Node> last;
};

class FuzzRoot : public eng::Layer, public Taker, public eng::NodeLoadedListener {
  public:
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override {}
};

class FuzzRootLoader : public eng::LayerLoader {
  public:
    eng::Node* createNode() override { return eng::createAutoreleased<FuzzRoot>(); }
};

class Owner : public eng::Ref, public Taker {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::Log::setLevel(eng::LogLevel::None);
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1280, 720));
        return true;
    }();
    (void)ready;

    std::string text(reinterpret_cast<const char*>(data), size);
    for (std::string_view special : {"/dev", "/proc", "/sys"})
        if (text.find(special) != std::string::npos) return 0;

    {
        eng::NodeLoaderLibrary library;
        library.registerNodeLoader("FuzzRoot", std::make_unique<FuzzRootLoader>());
        eng::LayoutReader reader(std::move(library));
        Owner owner;
        reader.readNodeGraphFromString(text, "fuzz.ccbi", &owner);
        owner.last.reset();  // a member may hold the tree; let it go with the pool
    }
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
