#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call made to the audio engine, as data. Its two names are kept by the engine for as long as
// it lives: a battle plays effects by the hundred a second, and a log entry copies no text.
struct AudioCall {
    std::string_view method;
    std::string_view file;
    bool loop = false;
    bool releaseData = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    unsigned int effectId = 0;

    // Stable one-line text for logs and test expectations, the arguments left at their defaults
    // left out, e.g. "playEffect sounds/a.mp3 pitch=1.50 id=3".
    std::string toString() const;
};

// Plays nothing: keeps the state a real audio engine would have and logs every call in order.
class AudioEngine {
  public:
    enum class MusicState { Stopped, Playing, Paused };

    static AudioEngine* getInstance();
    static void reset();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Keeps the music preloaded unless asked to release it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return _musicState == MusicState::Playing; }

    // Returns an id for stopEffect; every call starts a new instance.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int effectId);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    MusicState getMusicState() const { return _musicState; }
    const std::string& getCurrentMusic() const { return _currentMusic; }
    bool isMusicLooping() const { return _musicLoop; }
    const std::set<std::string>& getPreloadedMusic() const { return _preloadedMusic; }
    const std::set<std::string>& getPreloadedEffects() const { return _preloadedEffects; }
    bool isEffectPreloaded(const std::string& file) const;
    // A mixer sounds so many effects at once: a new effect past that takes the oldest one's
    // voice, and the oldest stops.
    static constexpr std::size_t kEffectVoices = 32;
    // Effects started and not stopped yet (ids in start order).
    const std::vector<unsigned int>& getActiveEffects() const { return _activeEffects; }

    // The latest calls in order, at most kCallLogLimit of them: past the limit the older half
    // goes, so a long session keeps a log of a bounded size.
    static constexpr std::size_t kCallLogLimit = std::size_t{1} << 14;
    const std::vector<AudioCall>& getCallLog() const { return _log; }
    // The calls made before the first one in the log (dropped or cleared): the call at index i
    // of the log is the engine's call number getCallsBefore() + i.
    std::size_t getCallsBefore() const { return _callsBefore; }
    void clearCallLog();

  private:
    // The log's whole room is taken at once, so that logging never asks the heap again.
    AudioEngine() {
        _log.reserve(kCallLogLimit);
        _activeEffects.reserve(kEffectVoices);
    }

    AudioCall& record(const char* method, const std::string& file = "");
    std::string_view keptName(const std::string& file);

    MusicState _musicState = MusicState::Stopped;
    std::string _currentMusic;
    bool _musicLoop = false;
    std::set<std::string> _preloadedMusic;
    std::set<std::string> _preloadedEffects;
    std::vector<unsigned int> _activeEffects;
    unsigned int _nextEffectId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::vector<AudioCall> _log;
    std::size_t _callsBefore = 0;
    std::set<std::string, std::less<>> _names;
};

}  // namespace engine
