/*
 * Decides the new state from the stored settings, not from the engine's volumes, then writes it
 * under both keys and applies it as volume 1 or 0.
 */
#include "shell/SoundSwitch.h"

#include "shell/Services.h"
#include "shell/SettingsKeys.h"

#include "mw/services/AudioEngine.h"
#include "mw/services/SettingsStore.h"

bool SoundSwitch::toggle()
{
    mw::SettingsStore& settings = Services::settings();
    const BoolSetting music = SettingsKeys::musicEnable();
    const BoolSetting sound = SettingsKeys::soundEnable();
    // With music on and effects off this gives false, so a mixed state goes to all off first.
    const bool soundOn = !settings.getBoolForKey(music.key, music.defaultValue) &&
                         !settings.getBoolForKey(sound.key, sound.defaultValue);
    settings.setBoolForKey(music.key, soundOn);
    settings.setBoolForKey(sound.key, soundOn);
    settings.flush();
    const float volume = soundOn ? 1.0f : 0.0f;
    Services::audio().setBackgroundMusicVolume(volume);
    Services::audio().setEffectsVolume(volume);
    return soundOn;
}
