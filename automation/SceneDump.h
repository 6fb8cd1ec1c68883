#pragma once

#include <string>
#include <vector>

namespace mw {
class Node;
class Scene;
} // namespace mw

class Dumpable;

// The state dump of the running scene: the common fields (frame, scene,
// transition, labels, sounds, hostCalls) and then the fields of the scene's
// Dumpable layer, as one line of JSON.
class SceneDump {
public:
    struct Common {
        unsigned long frame = 0;
        std::vector<std::string> sounds;
        std::vector<std::string> hostCalls;
    };

    static std::string write(const Common& common);

    // The scene's Dumpable layer: the first child that is one, or null.
    static const Dumpable* findDumpable(const mw::Scene* scene);
    // The texts of the labels under node a player can see, in drawing order: the
    // label and its ancestors are visible and it is drawn with an opacity above 0.
    static std::vector<std::string> visibleLabels(const mw::Node* node);
    // The class name the dump gives the scene.
    static std::string sceneName(const mw::Scene* scene);
};
