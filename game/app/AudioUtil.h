#pragma once

#include <string>

// The game's only way to sound: background music and effects under the player's two switches,
// and the three effect sets preloaded and unloaded around battles.
class AudioUtil {
  public:
    AudioUtil() = delete;

    static bool getMusicState();
    // Saves the switch. On, it restarts the remembered music; off, it stops the music.
    static void setMusicState(bool on);
    // Remembers `name` (with its extension) and plays it looping while music is on.
    static void startPlayBGM(std::string name);
    static void stopPlayBMG();
    static void pausePlayBMG();
    static void resumePlayBMG();

    static bool getEffectState();
    // Saves the switch; effects already playing go on.
    static void setEffectState(bool on);
    // Plays SOUND_DIR + name + ".mp3" while effects are on.
    static void playEffect(std::string name, bool loop, float pitch, float pan, float gain);
    static void stopEffect();

    static void loadUIFile();
    static void loadGlobalFile();
    static void loadWarFile();
    static void releaseUIFile();
    // Keeps the last two effects of the battle set loaded.
    static void releaseWarFile();

    static bool music;
    static bool effect;
    static std::string currentMusic;
    static std::string SOUND_DIR;
};
