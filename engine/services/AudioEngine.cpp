/*
 * Answers sound requests by updating plain in-memory state and a call log; no sound is produced. A
 * playback, preload or volume request adds an AudioCall through record(), which returns the new
 * entry so the caller can fill in its arguments. Entries hold views into _names instead of copies
 * of the text, so that set is only added to while the engine lives. The one instance is built on
 * first use and registers its own teardown with ResetRegistry.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

std::string AudioCall::toString() const {
    std::string text(method);
    if (!file.empty()) {
        text += ' ';
        text += file;
    }
    // Arguments left at their defaults are left out.
    char details[32];
    // Output longer than the 32-byte buffer is cut by snprintf, not overrun. The value goes
    // through a C variadic call, so its type must match the format: %d for int, %u for unsigned,
    // %.2f for a float, which is promoted to double.
    const auto add = [&](bool shown, const char* format, auto value) {
        if (shown) {
            std::snprintf(details, sizeof details, format, value);
            text += details;
        }
    };
    // Methods not named in this chain print only their name and file. For example, playing a.mp3
    // looped with pan 0.5 as effect 7 gives "playEffect a.mp3 loop=1 pan=0.50 id=7".
    if (method == "playEffect") {
        add(loop, " loop=%d", 1);
        add(pitch != 1.0f, " pitch=%.2f", pitch);
        add(pan != 0.0f, " pan=%.2f", pan);
        add(gain != 1.0f, " gain=%.2f", gain);
        add(true, " id=%u", effectId);
    } else if (method == "playBackgroundMusic") {
        add(loop, " loop=%d", 1);
    } else if (method == "stopBackgroundMusic") {
        add(releaseData, " release=%d", 1);
    } else if (method == "stopEffect") {
        add(true, " id=%u", effectId);
    } else if (method == "setBackgroundMusicVolume" || method == "setEffectsVolume") {
        add(true, " %.2f", volume);
    }
    return text;
}

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AudioEngine());
        ResetRegistry::add(&AudioEngine::reset);
    }
    return slot.get();
}

// Deletes the engine with its log and names, so pointers from getInstance() and views taken from
// the log dangle afterwards. The next getInstance() starts again with effect id 1 and full
// volumes.
void AudioEngine::reset() {
    instanceSlot().reset();
}

// The returned reference is good only until the next record() or clearCallLog(), because trimming
// shifts the entries.
AudioCall& AudioEngine::record(const char* method, const std::string& file) {
    // With 16384 entries held, the oldest 8192 go and _callsBefore grows by 8192. The new entry
    // lands at index 8192 and is still call number 16384, counted from zero. Trimming before the
    // append also keeps the vector within its reserved room.
    if (_log.size() == kCallLogLimit) {
        const std::size_t dropped = kCallLogLimit / 2;
        _log.erase(_log.begin(), _log.begin() + static_cast<std::ptrdiff_t>(dropped));
        _callsBefore += dropped;
    }
    AudioCall& call = _log.emplace_back();
    // Only a view is stored, so the method name must outlive the log; the callers here pass string
    // literals.
    call.method = method;
    call.file = keptName(file);
    return call;
}

void AudioEngine::clearCallLog() {
    _callsBefore += _log.size();
    _log.clear();
}

// Copies each distinct file name once and returns a view of that copy. Set nodes don't move when
// others are inserted, so earlier views stay valid as the set grows.
std::string_view AudioEngine::keptName(const std::string& file) {
    if (file.empty()) {
        return {};
    }
    auto kept = _names.find(file);
    if (kept == _names.end()) {
        kept = _names.insert(file).first;
    }
    return *kept;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    _preloadedMusic.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file).loop = loop;
    _preloadedMusic.insert(file);
    _currentMusic = file;
    _musicLoop = loop;
    _musicState = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic").releaseData = releaseData;
    _musicState = MusicState::Stopped;
    // _currentMusic is kept after a stop, so a later stop with releaseData can still release the
    // last track.
    if (releaseData) {
        _preloadedMusic.erase(_currentMusic);
    }
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing counts only while playing; otherwise a stopped track could become Paused and then be
    // started by a resume. The call is logged either way.
    if (_musicState == MusicState::Playing) {
        _musicState = MusicState::Paused;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (_musicState == MusicState::Paused) {
        _musicState = MusicState::Playing;
    }
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    const unsigned int id = _nextEffectId++;
    AudioCall& call = record("playEffect", file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.effectId = id;
    _preloadedEffects.insert(file);
    // With 32 ids held, starting effect 33 drops id 1, and no stopEffect entry is logged for it.
    // Nothing here tracks an effect's length, so even an unlooped one stays in the list until it
    // is stopped or displaced.
    if (_activeEffects.size() == kEffectVoices) {
        _activeEffects.erase(_activeEffects.begin());
    }
    _activeEffects.push_back(id);
    return id;
}

void AudioEngine::stopEffect(unsigned int effectId) {
    record("stopEffect").effectId = effectId;
    // An id that is no longer active changes nothing but is still logged. The remaining ids keep
    // their start order, which the voice replacement in playEffect() relies on.
    _activeEffects.erase(std::remove(_activeEffects.begin(), _activeEffects.end(), effectId),
                         _activeEffects.end());
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    _activeEffects.clear();
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    _preloadedEffects.insert(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    _preloadedEffects.erase(file);
}

bool AudioEngine::isEffectPreloaded(const std::string& file) const {
    return _preloadedEffects.count(file) != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before logging, so the log shows the volume in force: a request for 1.5 is logged as
    // 1.00.
    _musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume").volume = _musicVolume;
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    record("setEffectsVolume").volume = _effectsVolume;
}

}  // namespace engine
