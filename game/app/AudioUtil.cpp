/*
 * Routes music and effects through the shared audio engine under two static switches. Changing a
 * switch updates the flag, saves it and, for music, starts or stops playback at once. The last
 * track name is remembered even while music is off, so switching it on can start that track.
 * Effects are named without folder or extension, and one helper builds the path for preloading,
 * playing and unloading alike.
 */
#include "game/app/AudioUtil.h"

#include <array>
#include <cstddef>

#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "game/data/CacheReset.h"

bool AudioUtil::music = CacheReset::initialValue(&AudioUtil::music, false);
bool AudioUtil::effect = CacheReset::initialValue(&AudioUtil::effect, false);
std::string AudioUtil::currentMusic = CacheReset::initialValue(&AudioUtil::currentMusic);
std::string AudioUtil::SOUND_DIR = "sounds/";

namespace {

constexpr std::array<const char*, 6> kMenuEffects{"menu_ui", "upgrade1", "ui_close",
                                                  "dds",     "ddx",      "qhuan"};
constexpr std::array<const char*, 4> kGlobalEffects{"flyaway", "loading", "ui_open", "shit"};
// Order matters: releaseWarFile unloads by position, the first kWarEffectsReleased entries. A new
// effect that should go after a battle belongs before js1, and the count must grow with it.
constexpr std::array<const char*, 21> kWarEffects{
    "bomb1",    "bosswaring", "planeshoot0", "porp_1",     "porp_2",     "porp_3",   "porp_4",
    "porp_3_1", "readygo",    "redline",     "skill_eff1", "skill_eff2", "shuijing", "win",
    "skill100", "skill102",   "skill103",    "skill104",   "countdown",  "js1",      "open_fp"};
// bomb1 to countdown; js1 and open_fp stay loaded after a battle.
constexpr std::size_t kWarEffectsReleased = 19;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// Built into one kept buffer: a firing sound is played every volley.
const std::string& effectFile(const std::string& name) {
    // "win" becomes "sounds/win.mp3". The returned reference is good only until the next call,
    // which rewrites the same buffer.
    static std::string file;
    file.assign(AudioUtil::SOUND_DIR).append(name).append(".mp3");
    return file;
}

void saveSwitch(const char* key, bool on) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setBoolForKey(key, on);
    settings->flush();
}

template <std::size_t N>
void preload(const std::array<const char*, N>& effects) {
    for (const char* name : effects) {
        audio()->preloadEffect(effectFile(name));
    }
}

template <std::size_t N>
void unload(const std::array<const char*, N>& effects, std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i) {
        audio()->unloadEffect(effectFile(effects[i]));
    }
}

}  // namespace

bool AudioUtil::getMusicState() {
    return music;
}

void AudioUtil::setMusicState(bool on) {
    // The flag must change before startPlayBGM runs, because that method returns early while music
    // is off.
    music = on;
    saveSwitch("isPlayMusic", on);
    if (on) {
        startPlayBGM(currentMusic);
    } else {
        audio()->stopBackgroundMusic();
    }
}

void AudioUtil::startPlayBGM(std::string name) {
    if (name.empty()) {
        return;
    }
    // Stored before the switch is checked, so a track asked for in silence plays once music is
    // turned on. An empty name has already returned and leaves the remembered track alone.
    currentMusic = name;
    if (!music) {
        return;
    }
    const std::string file = SOUND_DIR + name;
    audio()->stopBackgroundMusic(false);
    audio()->preloadBackgroundMusic(file);
    audio()->playBackgroundMusic(file, true);
}

void AudioUtil::stopPlayBMG() {
    // currentMusic is kept, so setMusicState(true) can start the same track again.
    audio()->stopBackgroundMusic();
}

void AudioUtil::pausePlayBMG() {
    if (music) {
        audio()->pauseBackgroundMusic();
    }
}

void AudioUtil::resumePlayBMG() {
    if (music) {
        audio()->resumeBackgroundMusic();
    }
}

bool AudioUtil::getEffectState() {
    return effect;
}

void AudioUtil::setEffectState(bool on) {
    effect = on;
    saveSwitch("isPlayEffect", on);
}

void AudioUtil::playEffect(std::string name, bool loop, float pitch, float pan, float gain) {
    if (effect) {
        audio()->playEffect(effectFile(name), loop, pitch, pan, gain);
    }
}

void AudioUtil::stopEffect() {
    if (effect) {
        audio()->stopAllEffects();
    }
}

void AudioUtil::loadUIFile() {
    preload(kMenuEffects);
}

void AudioUtil::loadGlobalFile() {
    preload(kGlobalEffects);
}

void AudioUtil::loadWarFile() {
    preload(kWarEffects);
}

void AudioUtil::releaseUIFile() {
    unload(kMenuEffects);
}

void AudioUtil::releaseWarFile() {
    // Unloads entries 0 to 18 of 21, leaving indexes 19 and 20 loaded.
    unload(kWarEffects, kWarEffectsReleased);
}
