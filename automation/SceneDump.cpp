/*
 * Describes the running scene as text for the automation. write takes the scene from the Director
 * and puts out the common fields, for which it walks the node tree to collect the visible labels,
 * and then lets the scene's Dumpable layer add its own. The same layer, when there is one, also
 * supplies the scene's name; otherwise the name comes from the C++ type.
 */
#include "automation/SceneDump.h"

#include "shell/Dumpable.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Scene.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Walks the tree the way drawing does: hidden nodes are skipped with their
// subtrees, and a label counts when the opacity it is drawn with is above 0.
void collectLabels(const mw::Node* node, std::uint8_t parentOpacity, std::vector<std::string>& out)
{
    // Also ends the walk at once when there is no running scene, which gives an empty label list.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    // Integer division rounds down, so a very faint label can count as hidden: opacity 100 under a
    // parent at 2 gives 200 / 255 = 0.
    const auto displayed = static_cast<std::uint8_t>(node->getOpacity() * parentOpacity / 255);
    // A node that does not cascade hands down 255, so its children can be listed even when the
    // node itself is drawn at 0.
    const std::uint8_t passedDown = node->isCascadeOpacityEnabled() ? displayed : 255;
    const auto& children = node->getChildren();
    auto child = children.begin();
    // Relies on the children being sorted by local z-order. With orders -1, 0 and 2, this node's
    // own label lands between the first child and the second.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collectLabels(child->get(), passedDown, out);
    }
    if (const auto* label = dynamic_cast<const mw::Label*>(node); label != nullptr && displayed > 0) {
        out.push_back(label->getString());
    }
    for (; child != children.end(); ++child) {
        collectLabels(child->get(), passedDown, out);
    }
}

std::string demangledTypeName(const mw::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so std::free has to release it.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    // If demangling fails, the raw type name is used. Either text is copied into the result before
    // the buffer is freed.
    return status == 0 && name ? name.get() : mangled;
}

void writeList(DumpWriter& out, const char* name, const std::vector<std::string>& items)
{
    out.beginArray(name);
    for (const std::string& item : items) {
        out.value(item);
    }
    out.endArray();
}

} // namespace

const Dumpable* SceneDump::findDumpable(const mw::Scene* scene)
{
    if (scene == nullptr) {
        return nullptr;
    }
    // Only direct children are looked at; a Dumpable deeper in the tree is not found.
    for (const auto& child : scene->getChildren()) {
        if (const auto* dumpable = dynamic_cast<const Dumpable*>(child.get())) {
            return dumpable;
        }
    }
    return nullptr;
}

std::vector<std::string> SceneDump::visibleLabels(const mw::Node* node)
{
    std::vector<std::string> labels;
    collectLabels(node, 255, labels);
    return labels;
}

std::string SceneDump::sceneName(const mw::Scene* scene)
{
    if (const Dumpable* dumpable = findDumpable(scene)) {
        return dumpable->dumpSceneName();
    }
    // Without a Dumpable, the first child's type names the scene; a scene with no children goes by
    // its own type.
    if (scene != nullptr && !scene->getChildren().empty()) {
        return demangledTypeName(*scene->getChildren().front());
    }
    return scene != nullptr ? demangledTypeName(*scene) : "";
}

std::string SceneDump::write(const Common& common)
{
    auto* director = mw::Director::getInstance();
    const mw::Scene* scene = director->getRunningScene();
    DumpWriter out;
    out.field("frame", common.frame);
    if (scene != nullptr) {
        out.field("scene", sceneName(scene));
    } else {
        out.nullField("scene");
    }
    out.field("transition", director->isTransitionRunning());
    writeList(out, "labels", visibleLabels(scene));
    writeList(out, "sounds", common.sounds);
    writeList(out, "hostCalls", common.hostCalls);
    if (const Dumpable* dumpable = findDumpable(scene)) {
        dumpable->dumpState(out);
    }
    return out.str();
}
