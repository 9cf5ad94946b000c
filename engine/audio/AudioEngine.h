#pragma once
// AudioEngine: sound effects and looping music on SDL_mixer.
//
// Depends on: engine/platform (FileUtils resolves sound names), SDL2_mixer.
//
// Every sound, music included, is decoded once into memory (a Mix_Chunk,
// cached by full path) and played on a mixer channel of its own. A looping
// track is a chunk played with endless repeats, so the loop point has no gap
// and several tracks can loop at once (the race's intro music overlaps the
// engine noise, for example). The cost is memory: a decoded minute of
// 44.1 kHz stereo is about 10 MiB; `releaseIdleSounds()` frees what is not
// playing (the game does so for music at every cache purge), `end()` all of it.
//
// An MP3 decodes to exactly the samples that were encoded: the MP3 decoder
// behind SDL_mixer reads the encoder delay and padding from the LAME "Info"
// header of the first frame and drops them (and its own decoder delay), so a
// loop made of a whole number of samples repeats with no silence at the
// seam. The chunk is used as decoded; an MP3 written without that header
// (lame -t) would gain tens of milliseconds of silence at every repeat.
//
// Ids: `play2d` always returns a fresh id above 0, never reused in the
// process. An id stays live while its sound plays (or is paused); when the
// sound finishes or is stopped, the id becomes inert. Calls on inert or
// unknown ids do nothing. A sound that cannot be found or decoded logs one
// warning naming it (once per name until `end()`) and gets an id that is inert from the
// start, so the game's bookkeeping of ids never needs a special case.
//
// The device opens on first use (`play2d` or `preload`). If it cannot open
// (no sound card, SDL_AUDIODRIVER that fails), one error is logged and every
// call still returns ids and writes its call-log line; `end()` lets the next
// call try again.
//
// All functions are for the main thread.
#include <functional>
#include <string>

namespace eng {

class AudioEngine {
public:
    /// What became of an id.
    enum class State {
        Inert,    ///< finished, stopped, never played, or unknown
        Playing,  ///< sounding now
        Paused,   ///< held by pauseAll(); resumeAll() continues it
    };

    /// Plays `file` (a resource name or a full path) once, or endlessly when
    /// `loop` is true, at `volume` (0 silent .. 1 full; clamped to that
    /// range, NaN counts as 0). Returns the sound's id, always above 0.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);

    /// Stops the sound; its id becomes inert.
    static void stop(int id);

    /// Changes the volume of a playing or paused sound (same range as play2d).
    static void setVolume(int id, float volume);
    /// The volume of a live sound as the mixer holds it (steps of 1/128); 0 for an inert id.
    static float getVolume(int id);
    static State getState(int id);

    /// Holds every sound that is playing; sounds started afterwards play normally.
    static void pauseAll();
    /// Continues every held sound.
    static void resumeAll();

    /// Decodes `file` into the cache so that its first play2d starts at once.
    static void preload(const std::string& file);

    /// Frees the decoded sounds of at least `minBytes` that nothing is playing
    /// or holding paused (each one's next play decodes it again). Returns the
    /// bytes freed. A scene's music would otherwise stay decoded after it.
    static size_t releaseIdleSounds(size_t minBytes = 0);

    /// Stops every sound, frees the cache and closes the device. Safe to call
    /// more than once; the next play2d or preload opens the device again.
    static void end();

    /// Decoded sounds in the cache, and their sample bytes.
    static size_t getCachedSoundCount();
    static size_t getCachedSoundBytes();

    /// The call log (the host's --log-audio): when on, each play2d, stop,
    /// setVolume, pauseAll and resumeAll writes exactly one line:
    ///   audio play id=N file=NAME loop=0|1 volume=V frame=F
    ///   audio stop id=N frame=F
    ///   audio volume id=N volume=V frame=F
    ///   audio pause-all frame=F
    ///   audio resume-all frame=F
    /// F is the frame it happened in (FrameCounter). NAME is the file name as the caller gave it; V is the clamped volume in
    /// the shortest decimal form that reads back as the same float ("1",
    /// "0.5", "0.7", "0"). Lines go to standard output unless a sink is set.
    static void setCallLogEnabled(bool enabled);
    static bool isCallLogEnabled();
    /// Receives each call-log line (" frame=F" included) without its newline;
    /// an empty sink restores standard output.
    static void setCallLogSink(std::function<void(const std::string& line)> sink);
};

}  // namespace eng
