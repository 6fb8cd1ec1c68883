#pragma once

#include "MutationTarget.h"

#include <string>
#include <vector>

// The parsers of outside input that the harness drives, each built from the
// samples the build made: map files (the puzzle-mode and the editor read),
// sprite-sheet frame dictionaries and strings tables, PNG and JPEG pictures,
// automation scripts, the settings store's file, the ad service's house-ad
// object and more-apps array answers, WAV headers, the page opener's
// addresses and typed text as recordings keep it.
class MutationTargets {
public:
    struct Sources {
        std::string assetDir;  // the build's asset tree
        std::string sourceDir; // the repository
        std::string workDir;   // an empty scratch directory the targets write files into
    };

    // The names of every target, in the order the long run takes them.
    static const std::vector<std::string>& names();
    // The target of that name (with no samples when they are missing or the name is unknown).
    static MutationTarget make(const std::string& name, const Sources& sources);

    static MutationTarget mapFile(const Sources& sources);
    static MutationTarget frameDictionary(const Sources& sources);
    static MutationTarget stringsTable(const Sources& sources);
    static MutationTarget pngPicture(const Sources& sources);
    static MutationTarget jpegPicture(const Sources& sources);
    static MutationTarget automationScript(const Sources& sources);
    static MutationTarget settingsFile(const Sources& sources);
    static MutationTarget houseAdAnswer(const Sources& sources);
    static MutationTarget moreAppsAnswer(const Sources& sources);
    static MutationTarget wavHeader(const Sources& sources);
    static MutationTarget pageUrl(const Sources& sources);
    static MutationTarget typedText(const Sources& sources);
};
