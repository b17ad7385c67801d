#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// One call made to the audio engine, as data.
struct AudioCall {
    std::string method;
    std::string file;
    bool loop = false;
    bool releaseData = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    unsigned int effectId = 0;

    // Stable one-line text for test expectations, e.g. "playEffect sounds/a.mp3 loop=0 ...".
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
    // Effects started and not stopped yet (ids in start order).
    const std::vector<unsigned int>& getActiveEffects() const { return _activeEffects; }

    const std::vector<AudioCall>& getCallLog() const { return _log; }
    void clearCallLog() { _log.clear(); }

  private:
    AudioEngine() = default;

    AudioCall& record(const char* method, const std::string& file = "");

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
};

}  // namespace engine
