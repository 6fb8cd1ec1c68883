/*
 * Keeps one ordered table that pairs a target's name with the function that builds it, and answers
 * both the listing and the lookup from it, so a row added there reaches both. Listing builds no
 * target; make() calls just the one maker whose name matches.
 */
#include "MutationTargets.h"

#include <utility>

namespace {

using Maker = MutationTarget (*)(const MutationTargets::Sources&);

const std::vector<std::pair<std::string, Maker>>& makers()
{
    static const std::vector<std::pair<std::string, Maker>> table = {
        {"map-file", MutationTargets::mapFile},
        {"frame-dictionary", MutationTargets::frameDictionary},
        {"strings-table", MutationTargets::stringsTable},
        {"png-picture", MutationTargets::pngPicture},
        {"jpeg-picture", MutationTargets::jpegPicture},
        {"automation-script", MutationTargets::automationScript},
        {"settings-file", MutationTargets::settingsFile},
        {"house-ad-answer", MutationTargets::houseAdAnswer},
        {"more-apps-answer", MutationTargets::moreAppsAnswer},
        {"wav-header", MutationTargets::wavHeader},
        {"page-url", MutationTargets::pageUrl},
        {"typed-text", MutationTargets::typedText},
    };
    return table;
}

} // namespace

const std::vector<std::string>& MutationTargets::names()
{
    // Filled from the table on the first call, so the reference handed out stays valid afterwards.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const auto& [name, make] : makers()) {
            list.push_back(name);
        }
        return list;
    }();
    return all;
}

MutationTarget MutationTargets::make(const std::string& name, const Sources& sources)
{
    for (const auto& [known, maker] : makers()) {
        if (known == name) {
            return maker(sources);
        }
    }
    // An unknown name gets an empty check, which would throw if called, so callers must look at
    // the samples first.
    return MutationTarget{name, {}, {}, {}};
}
