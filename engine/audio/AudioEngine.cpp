/*
 * Plays sounds through SDL_mixer on behalf of static functions that share one state: a cache of
 * decoded chunks and a table of which id last started on each channel. A play takes an id, writes
 * its log line, opens the device if needed, fetches the chunk, picks an idle channel and records
 * the id as its owner. Later calls look the id up in that table and leave the mixer alone once the
 * channel has stopped or changed hands. A play that fails at any step still returns its id, which
 * then owns no channel.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/FrameCounter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kTag = "audio";
// Enough for every effect the race can fire at once; grown on demand.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// Short buffers keep effects in step with touches.
constexpr int kFrequency = 44100;
// 1024 frames at 44100 Hz are about 23 ms of sound per buffer.
constexpr int kBufferFrames = 1024;

// Chunks are held as raw pointers, so dropping a map entry frees nothing; releaseIdleSounds and
// end call Mix_FreeChunk themselves.
struct AudioState {
    enum class Device { Closed, Open, Failed };
    Device device = Device::Closed;
    int nextId = 1;                 // survives end(): ids are never reused in a process
    // Indexed by mixer channel and kept as long as the number of allocated channels. 0 means no
    // owner; an id stays here after its sound finishes, so an entry counts only together with
    // Mix_Playing.
    std::vector<int> channelOwner;  // id last started on each channel
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by full path
    std::unordered_set<std::string> failedNames;         // already warned about
    bool callLog = false;
    std::function<void(const std::string&)> sink;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// NaN is tested first only to get its warning; the comparison below would also turn it into 0.
float sanitizeVolume(float volume) {
    if (std::isnan(volume)) {
        ENG_LOGW(kTag, "volume is not a number; using 0");
        return 0.0f;
    }
    if (!(volume > 0.0f)) return 0.0f;  // also turns -0 into 0
    return volume > 1.0f ? 1.0f : volume;
}

// Rounds to the mixer's 0..128 steps: 0.7 gives 89.6, stored as 90, which getVolume reports as
// 0.703125. The input must already be sanitized.
int toMixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

std::string formatVolume(float volume) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, volume);
    // to_chars writes no terminating zero, so the string's end comes from result.ptr.
    return std::string(buf, result.ptr);
}

void writeCallLog(const std::string& line) {
    AudioState& s = state();
    if (!s.callLog) return;
    const std::string stamped = line + FrameCounter::logSuffix();
    if (s.sink) {
        s.sink(stamped);
    } else {
        std::fputs(stamped.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);  // scripts read the log while the game runs
    }
}

// A failure is remembered, so later calls return false at once without retrying or logging again;
// end resets it to Closed. Each failing path first undoes the steps that had succeeded.
bool openDevice() {
    AudioState& s = state();
    if (s.device == AudioState::Device::Open) return true;
    if (s.device == AudioState::Device::Failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_LOGE(kTag, "cannot start SDL audio: %s; sounds are silent", SDL_GetError());
        s.device = AudioState::Device::Failed;
        return false;
    }
    // Loads the Ogg and MP3 decoders up front; a missing one only matters to files of that kind.
    int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    int got = Mix_Init(wanted);
    if ((got & wanted) != wanted) ENG_LOGW(kTag, "some decoders are missing: %s", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        ENG_LOGE(kTag, "cannot open the audio device: %s; sounds are silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = AudioState::Device::Failed;
        return false;
    }
    int channels = Mix_AllocateChannels(kInitialChannels);
    // Sized by what the mixer actually allocated, not by what was asked for.
    s.channelOwner.assign(static_cast<size_t>(channels), 0);
    s.device = AudioState::Device::Open;
    return true;
}

// Warns once per name, so a missing sound in a per-frame path does not flood the log.
void warnOnce(const std::string& name, const std::string& message) {
    if (state().failedNames.insert(name).second) ENG_LOGW(kTag, "%s", message.c_str());
}

// Returns null on failure, and the name then stays in failedNames, so later calls skip both the
// lookup and the decoding until end clears the set. Two names resolving to one path share a chunk.
// The device must be open, because Mix_LoadWAV converts to its output format.
Mix_Chunk* chunkFor(const std::string& file) {
    AudioState& s = state();
    if (s.failedNames.count(file)) return nullptr;
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        warnOnce(file, "cannot find sound '" + file + "'");
        return nullptr;
    }
    auto it = s.chunks.find(fullPath);
    if (it != s.chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        warnOnce(file, "cannot decode sound '" + file + "': " + Mix_GetError());
        return nullptr;
    }
    s.chunks.emplace(fullPath, chunk);
    return chunk;
}

// The channel on which `id` is still sounding (paused counts), or -1. A
// finished channel stops reporting Mix_Playing, and a reused one has a new
// owner, so ids go inert without any callback from the mixer thread.
int channelOf(int id) {
    AudioState& s = state();
    // Rejecting 0 matters: it marks unowned channels and would otherwise match one of them.
    if (id <= 0 || s.device != AudioState::Device::Open) return -1;
    for (size_t ch = 0; ch < s.channelOwner.size(); ++ch) {
        if (s.channelOwner[ch] == id && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    return -1;
}

// A channel is only ever started from this thread, so one seen idle stays idle until we use it.
int freeChannel() {
    AudioState& s = state();
    for (size_t ch = 0; ch < s.channelOwner.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    int current = static_cast<int>(s.channelOwner.size());
    if (current >= kMaxChannels) return -1;
    // Doubles the pool when all channels are busy: 32, 64, 128, then 256. The first new channel
    // has the old count as its index, so with 32 busy the result is 32.
    int grown = Mix_AllocateChannels(std::min(current * 2, kMaxChannels));
    s.channelOwner.resize(static_cast<size_t>(grown), 0);
    return grown > current ? current : -1;
}

}  // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    AudioState& s = state();
    // Taken before anything can fail, so every call uses up an id, even a silent one.
    int id = s.nextId++;
    float v = sanitizeVolume(volume);
    // Logged before the device is touched, so the line is the same whether or not the sound can be
    // heard.
    writeCallLog("audio play id=" + std::to_string(id) + " file=" + file + " loop=" + (loop ? "1" : "0") +
                 " volume=" + formatVolume(v));
    if (!openDevice()) return id;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    int ch = freeChannel();
    if (ch < 0) {
        ENG_LOGW(kTag, "all %d channels busy; '%s' is not played", kMaxChannels, file.c_str());
        return id;
    }
    // Volume before start: the channel keeps the volume of whatever played on it last.
    Mix_Volume(ch, toMixerVolume(v));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        ENG_LOGW(kTag, "cannot play '%s': %s", file.c_str(), Mix_GetError());
        return id;
    }
    // Recorded only after a successful start. This overwrites the previous owner, whose id can no
    // longer reach the channel.
    s.channelOwner[static_cast<size_t>(ch)] = id;
    return id;
}

void AudioEngine::stop(int id) {
    writeCallLog("audio stop id=" + std::to_string(id));
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    state().channelOwner[static_cast<size_t>(ch)] = 0;
}

void AudioEngine::setVolume(int id, float volume) {
    float v = sanitizeVolume(volume);
    writeCallLog("audio volume id=" + std::to_string(id) + " volume=" + formatVolume(v));
    int ch = channelOf(id);
    if (ch >= 0) Mix_Volume(ch, toMixerVolume(v));
}

float AudioEngine::getVolume(int id) {
    int ch = channelOf(id);
    if (ch < 0) return 0.0f;
    // A volume of -1 makes Mix_Volume report the current value without changing it.
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

AudioEngine::State AudioEngine::getState(int id) {
    int ch = channelOf(id);
    // Liveness is settled first; the paused flag is read only for a channel that still holds this
    // id's sound.
    if (ch < 0) return State::Inert;
    return Mix_Paused(ch) ? State::Paused : State::Playing;
}

void AudioEngine::pauseAll() {
    writeCallLog("audio pause-all");
    // Channel -1 addresses all channels. The check keeps the mixer from being called while it is
    // closed; pausing does not open the device.
    if (state().device == AudioState::Device::Open) Mix_Pause(-1);
}

void AudioEngine::resumeAll() {
    writeCallLog("audio resume-all");
    if (state().device == AudioState::Device::Open) Mix_Resume(-1);
}

void AudioEngine::preload(const std::string& file) {
    if (openDevice()) chunkFor(file);
}

size_t AudioEngine::getCachedSoundCount() { return state().chunks.size(); }

size_t AudioEngine::getCachedSoundBytes() {
    size_t bytes = 0;
    for (const auto& [path, chunk] : state().chunks)
        if (chunk) bytes += chunk->alen;
    return bytes;
}

size_t AudioEngine::releaseIdleSounds(size_t minBytes) {
    AudioState& s = state();
    if (s.device != AudioState::Device::Open) return 0;
    // Mix_Playing also counts paused channels, so held sounds keep their chunks. Freeing a chunk
    // in use would cut its sound off.
    std::unordered_set<const Mix_Chunk*> busy;
    for (size_t ch = 0; ch < s.channelOwner.size(); ++ch)
        if (Mix_Playing(static_cast<int>(ch))) busy.insert(Mix_GetChunk(static_cast<int>(ch)));
    size_t freed = 0;
    for (auto it = s.chunks.begin(); it != s.chunks.end();) {
        Mix_Chunk* chunk = it->second;
        if (chunk->alen >= minBytes && !busy.count(chunk)) {
            freed += chunk->alen;
            Mix_FreeChunk(chunk);
            // erase returns the next entry, so the loop advances here without incrementing.
            it = s.chunks.erase(it);
        } else {
            ++it;
        }
    }
    return freed;
}

// Channels are halted before their chunks are freed, and the chunks go before the mixer closes.
// The id counter, the log switch and the sink are left as they are.
void AudioEngine::end() {
    AudioState& s = state();
    if (s.device == AudioState::Device::Open) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : s.chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.chunks.clear();
    s.channelOwner.clear();
    s.failedNames.clear();
    s.device = AudioState::Device::Closed;
}

void AudioEngine::setCallLogEnabled(bool enabled) { state().callLog = enabled; }
bool AudioEngine::isCallLogEnabled() { return state().callLog; }
void AudioEngine::setCallLogSink(std::function<void(const std::string&)> sink) {
    state().sink = std::move(sink);
}

}  // namespace eng
