#pragma once

#include "mw/services/AudioEngine.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"

#include <memory>

// The process-wide platform services the game reaches: the settings store, the
// audio engine and the HTTP client. The executable installs them at start-up;
// tests install their own (a store in a temporary folder, a SilentAudioEngine).
// A service asked for before one is installed is made on the spot: a settings
// store kept in memory only, a silent audio engine, a default HTTP client (each
// with a log line). Main thread only.
class Services {
public:
    static mw::SettingsStore& settings();
    static mw::AudioEngine& audio();
    static mw::HttpClient& http();

    // Installs a service, replacing (and destroying) the one before; null
    // removes it. A settings store is given the keys' merge rules.
    static void setSettings(std::unique_ptr<mw::SettingsStore> store);
    static void setAudio(std::unique_ptr<mw::AudioEngine> engine);
    static void setHttp(std::unique_ptr<mw::HttpClient> client);

    // Whether a service is there now (installed or made on first use).
    static bool hasSettings();
    static bool hasAudio();
    static bool hasHttp();

    // Destroys every service: the HTTP client first (its pending requests are
    // dropped), then the audio engine, then the settings store (not flushed).
    static void reset();
};
