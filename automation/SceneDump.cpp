#include "automation/SceneDump.h"

#include "automation/Dumpable.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

void collectLabels(const mw::Node* node, std::vector<std::string>& out) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    const auto& children = node->getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collectLabels(child->get(), out);
    }
    if (const auto* label = dynamic_cast<const mw::Label*>(node)) {
        out.push_back(label->getString());
    }
    for (; child != children.end(); ++child) {
        collectLabels(child->get(), out);
    }
}

std::string demangledTypeName(const mw::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

void writeList(DumpWriter& out, const char* name, const std::vector<std::string>& items) {
    out.beginArray(name);
    for (const std::string& item : items) {
        out.value(item);
    }
    out.endArray();
}

} // namespace

const Dumpable* SceneDump::findDumpable(const mw::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (const auto* dumpable = dynamic_cast<const Dumpable*>(child.get())) {
            return dumpable;
        }
    }
    return nullptr;
}

std::vector<std::string> SceneDump::visibleLabels(const mw::Node* node) {
    std::vector<std::string> labels;
    collectLabels(node, labels);
    return labels;
}

std::string SceneDump::sceneName(const mw::Scene* scene) {
    if (const Dumpable* dumpable = findDumpable(scene)) {
        return dumpable->dumpSceneName();
    }
    if (scene != nullptr && !scene->getChildren().empty()) {
        return demangledTypeName(*scene->getChildren().front());
    }
    return scene != nullptr ? demangledTypeName(*scene) : "";
}

std::string SceneDump::write(const Common& common) {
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
