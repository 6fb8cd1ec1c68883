/*
 * Notes the name of each effect before passing the call on, in a bounded list that
 * takePlayedNames() hands over and leaves empty.
 */
#include "automation/SoundRecorder.h"

SoundRecorder::SoundRecorder(std::unique_ptr<mw::AudioEngine> engine) : _engine(std::move(engine)) {}

unsigned int SoundRecorder::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // The oldest name goes first when the list is full.
    if (_played.size() == kRememberedNames) {
        _played.erase(_played.begin());
    }
    _played.push_back(soundName(path));
    return _engine->playEffect(path, loop, pitch, pan, gain);
}

std::vector<std::string> SoundRecorder::takePlayedNames()
{
    std::vector<std::string> names;
    names.swap(_played);
    return names;
}

std::string SoundRecorder::soundName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes, and a leading dot stays: "a.b.ogg" gives "a.b", ".wav" stays
    // ".wav".
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}
