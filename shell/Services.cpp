/*
 * Keeps the three services as unique_ptr slots in one function-local static that the getters,
 * setters and reset() all reach through installed(). A getter fills an empty slot and keeps what
 * it made, so later calls give the same object until a setter or reset() destroys it; a reference
 * obtained before that must not be used afterwards.
 */
#include "shell/Services.h"

#include "shell/SettingsKeys.h"

#include "mw/Log.h"
#include "mw/services/SilentAudioEngine.h"

namespace {

struct Installed {
    // Members are destroyed in reverse order, so at program exit the HTTP client goes first and
    // the settings store last, as in reset().
    std::unique_ptr<mw::SettingsStore> settings;
    std::unique_ptr<mw::AudioEngine> audio;
    std::unique_ptr<mw::HttpClient> http;
};

Installed& installed()
{
    static Installed services;
    return services;
}

} // namespace

mw::SettingsStore& Services::settings()
{
    auto& store = installed().settings;
    if (!store) {
        mw::log("no settings store installed: settings are kept in memory only");
        store = std::make_unique<mw::SettingsStore>("", ":memory:");
    }
    return *store;
}

mw::AudioEngine& Services::audio()
{
    auto& engine = installed().audio;
    if (!engine) {
        mw::log("no audio engine installed: sounds are silent");
        engine = std::make_unique<mw::SilentAudioEngine>();
    }
    return *engine;
}

mw::HttpClient& Services::http()
{
    auto& client = installed().http;
    if (!client) {
        mw::log("no HTTP client installed: using one with the default limits");
        client = std::make_unique<mw::HttpClient>();
    }
    return *client;
}

void Services::setSettings(std::unique_ptr<mw::SettingsStore> store)
{
    // Null skips the rules but still reaches the assignment, which empties the slot.
    if (store) {
        store->setMergeRules(SettingsKeys::mergeRuleOf);
    }
    installed().settings = std::move(store);
}
void Services::setAudio(std::unique_ptr<mw::AudioEngine> engine)
{
    installed().audio = std::move(engine);
}
void Services::setHttp(std::unique_ptr<mw::HttpClient> client)
{
    installed().http = std::move(client);
}

bool Services::hasSettings()
{
    return installed().settings != nullptr;
}
bool Services::hasAudio()
{
    return installed().audio != nullptr;
}
bool Services::hasHttp()
{
    return installed().http != nullptr;
}

void Services::reset()
{
    installed().http.reset();
    installed().audio.reset();
    installed().settings.reset();
}
