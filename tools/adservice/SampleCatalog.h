#pragma once

#include <optional>
#include <string>
#include <vector>

namespace adservice {

// One app of the sample catalogue: its id (also the folder of its picture),
// the texts the gallery shows, its star count as the decimal text the answers
// carry, and its picture's path relative to the catalogue's picture folder.
struct SampleApp {
    std::string id;
    std::string title;
    std::string description;
    std::string star;
    std::string picture;
};

// The folder of sample apps the local ad service answers from: "catalog.json"
// naming the apps and the launch ad, and a "pictures" folder beside it with
// every picture the catalogue names. The launch ad advertises one of the apps
// with a poster picture of its own.
class SampleCatalog {
public:
    static constexpr const char* kFileName = "catalog.json";
    static constexpr const char* kPictureFolder = "pictures";

    // The built-in sample apps, with picture paths "<id>/thumb.png" (every
    // thumbnail has the same file name, in a folder of its own) and the launch
    // poster "launch/poster.png".
    static SampleCatalog builtIn();
    // Reads DIR/catalog.json; nullopt (and a message on standard error) when it
    // is missing or not a catalogue.
    static std::optional<SampleCatalog> load(const std::string& dir);
    // Writes DIR/catalog.json; false when it cannot be written.
    bool save(const std::string& dir) const;

    std::vector<SampleApp> apps;
    std::string launchAppId;
    std::string launchPicture;
};

} // namespace adservice
