/*
 * Plays short generated sounds through the static AudioEngine and checks what its ids report:
 * state, volume, and inertness once a sound has ended, failed or been stopped. The sound files are
 * written once for the whole suite. The fixture collects log warnings during each test and shuts
 * the engine down afterwards, so the next play starts it anew. Playback runs in real time, so some
 * tests sleep or poll up to a deadline. The last test goes below the ids: it taps the mixer's
 * output and compares it with the source samples.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FrameCounter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using eng::AudioEngine;
using State = eng::AudioEngine::State;

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
// machine.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first too: 0x12345678 is written as 78 56 34 12.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV.
void writeWav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate) {
    const auto frames = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 36 bytes of header and two bytes per sample. 11025
    // samples give 22086.
    put32(wav, 36 + frames * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    // Bytes per second, then bytes per sample frame and bits per sample. They have to agree with
    // mono 16-bit data: 22050 Hz gives 44100 bytes per second.
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, frames * 2);
    // The cast keeps the bit pattern of negative samples, which is how the file stores them.
    for (int16_t sample : samples) put16(wav, static_cast<uint16_t>(sample));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and ready to be played.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                static_cast<std::streamsize>(wav.size()));
}

// A 440 Hz tone at 22.05 kHz.
void writeWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050;
    // Multiplying before dividing keeps the fraction of a second: 500 ms gives 11025 samples, 30
    // ms gives 661.
    std::vector<int16_t> samples(rate * static_cast<uint32_t>(milliseconds) / 1000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rate) * 8000.0);
    }
    writeWav(path, samples, rate);
}

class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = tq::test::makeTempDir("audio");
        writeWav(dir_ + "/tone.wav", 500);
        writeWav(dir_ + "/blip.wav", 30);
        // The file exists and begins like a WAV, so it fails in decoding and not in the search for
        // the file.
        std::ofstream(dir_ + "/broken.wav") << "RIFF, but not really a sound";
    }
    void SetUp() override {
        // The sink holds a pointer to this fixture object, so TearDown has to remove it before the
        // object goes away.
        eng::Log::setSink([this](eng::LogLevel level, const std::string& tag, const std::string& message) {
            if (level >= eng::LogLevel::Warning) warnings_.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::setCallLogEnabled(false);
        AudioEngine::setCallLogSink(nullptr);
        eng::Log::setSink(nullptr);
    }
    static std::string path(const std::string& name) { return dir_ + "/" + name; }
    // Counts the warnings that contain the name, each once however often the name occurs in it.
    int warningsNaming(const std::string& name) const {
        int n = 0;
        for (const auto& w : warnings_) n += w.find(name) != std::string::npos;
        return n;
    }

    // Static because the suite's setup fills it before there is a fixture object.
    static std::string dir_;
    std::vector<std::string> warnings_;
};
std::string AudioEngineTest::dir_;

TEST_F(AudioEngineTest, IdsArePositiveAndNeverReusedEvenAcrossEnd) {
    std::set<int> ids;
    for (int round = 0; round < 2; ++round) {
        ids.insert(AudioEngine::play2d(path("tone.wav"), true));
        ids.insert(AudioEngine::play2d(path("blip.wav")));
        ids.insert(AudioEngine::play2d("no-such-sound.mp3"));
        AudioEngine::end();
    }
    // Two rounds of three plays. The set drops duplicates, so an id used again would leave fewer
    // than six. Failed plays take an id as well, and since a set is sorted, checking the first id
    // covers them all.
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_GT(*ids.begin(), 0);
}

TEST_F(AudioEngineTest, UnplayableSoundGivesInertIdAndOneWarningPerName) {
    for (const std::string& name : std::vector<std::string>{"no-such-sound.mp3", path("broken.wav")}) {
        SCOPED_TRACE(name);
        // The preload fails as well, so the one warning expected below covers three attempts to
        // load the name.
        AudioEngine::preload(name);
        int first = AudioEngine::play2d(name, true);
        int second = AudioEngine::play2d(name);
        EXPECT_GT(first, 0);
        EXPECT_NE(first, second);
        EXPECT_EQ(AudioEngine::getState(first), State::Inert);
        // Calls on an inert id, a second stop included, must do nothing and must not warn.
        AudioEngine::setVolume(first, 0.5f);
        AudioEngine::stop(first);
        AudioEngine::stop(first);
        EXPECT_EQ(warningsNaming(name), 1);
    }
    // A good sound still plays next to the bad ones.
    EXPECT_EQ(AudioEngine::getState(AudioEngine::play2d(path("tone.wav"), true)), State::Playing);
}

TEST_F(AudioEngineTest, LoopedSoundFollowsVolumePauseResumeAndStop) {
    AudioEngine::preload(path("tone.wav"));
    int id = AudioEngine::play2d(path("tone.wav"), true, 0.5f);
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);

    AudioEngine::setVolume(id, 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
    EXPECT_EQ(AudioEngine::getState(id), State::Playing) << "a silent track keeps its place in the loop";
    // Volumes are held to 0 to 1, so 7 reads back as 1.
    AudioEngine::setVolume(id, 7.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(id), State::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);

    // Outlives its 500 ms file: the loop has no end.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);

    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(id), State::Inert);
    // A stopped id ignores a new volume and reports 0, so a caller may keep using it without
    // checking its state first.
    AudioEngine::setVolume(id, 1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
}

TEST_F(AudioEngineTest, ResourceNamesResolveThroughTheSearchPaths) {
    auto& files = eng::FileUtils::getInstance();
    // The search paths belong to a shared instance, so they are put back as soon as both plays
    // have looked up their files.
    auto saved = files.getSearchPaths();
    files.setSearchPaths({dir_ + "/"});
    int byName = AudioEngine::play2d("tone.wav", true);
    int byPath = AudioEngine::play2d(path("tone.wav"), true);
    files.setSearchPaths(saved);
    EXPECT_EQ(AudioEngine::getState(byName), State::Playing);
    EXPECT_EQ(AudioEngine::getState(byPath), State::Playing);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioEngineTest, EffectIdGoesInertWhenTheSoundEnds) {
    int id = AudioEngine::play2d(path("blip.wav"));
    // The blip lasts 30 ms, but when its end is noticed depends on the audio thread. The deadline
    // lets a sound that never ends fail the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (AudioEngine::getState(id) != State::Inert && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(AudioEngine::getState(id), State::Inert);
    // Its channel is free for the next sound, which the old id must not reach.
    int next = AudioEngine::play2d(path("tone.wav"), true, 0.25f);
    // If the old id still led to the channel, this would silence the new loop.
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(next), State::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(next), 0.25f);
}

TEST_F(AudioEngineTest, ManyLoopsPlayAtOnceBeyondTheInitialChannels) {
    std::vector<int> ids;
    // The loops don't end by themselves, so all 80 need a channel at the same time and none comes
    // free for reuse. SDL_mixer starts with 8 by default.
    for (int i = 0; i < 80; ++i) ids.push_back(AudioEngine::play2d(path("tone.wav"), true, 0.1f));
    for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    // Stopping one loop must leave its neighbour alone, which checks that each id still leads to
    // its own channel after the growth.
    AudioEngine::stop(ids[3]);
    EXPECT_EQ(AudioEngine::getState(ids[3]), State::Inert);
    EXPECT_EQ(AudioEngine::getState(ids[4]), State::Playing);
}

TEST_F(AudioEngineTest, IdleSoundsAreFreedAndThoseSoundingOrPausedStay) {
    const int loop = AudioEngine::play2d(path("tone.wav"), true);
    AudioEngine::preload(path("blip.wav"));
    // The argument is the least size worth freeing. With 1 GiB asked for, nothing goes and the
    // blip stays loaded for the next call.
    EXPECT_EQ(AudioEngine::releaseIdleSounds(size_t(1) << 30), 0u) << "the blip is smaller than asked for";
    AudioEngine::pauseAll();
    // Only the blip is idle: it was loaded but not played. The paused loop still needs its
    // samples, or it could not resume.
    const size_t blip = AudioEngine::releaseIdleSounds();
    EXPECT_GT(blip, 0u);
    EXPECT_EQ(AudioEngine::getState(loop), State::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(loop), State::Playing);
    EXPECT_EQ(AudioEngine::releaseIdleSounds(), 0u) << "the blip went already and the loop is sounding";
    AudioEngine::stop(loop);
    // Stopping must release the loop's hold on its sound at once, without waiting for the mixer.
    // The tone is 500 ms against 30 ms, so more is freed than for the blip.
    EXPECT_GT(AudioEngine::releaseIdleSounds(), blip) << "the half-second tone, now idle, is longer";
    // Freed sounds decode again when played.
    EXPECT_EQ(AudioEngine::getState(AudioEngine::play2d(path("tone.wav"), true)), State::Playing);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioEngineTest, EndStopsEverythingAndTheEngineStartsAgain) {
    int before = AudioEngine::play2d(path("tone.wav"), true);
    AudioEngine::end();
    // A second end, and the calls on a stopped engine below, must do nothing. Only the next play
    // starts the engine again.
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getState(before), State::Inert);
    AudioEngine::stop(before);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    int after = AudioEngine::play2d(path("tone.wav"), true);
    // The id counter carries on through end, so an id kept from before cannot come to mean a new
    // sound.
    EXPECT_GT(after, before);
    EXPECT_EQ(AudioEngine::getState(after), State::Playing);
}

TEST_F(AudioEngineTest, WithoutADeviceCallsStillGiveIdsAndLogLines) {
    // The driver is chosen when the device is opened, so the engine has to be down before the
    // variable changes.
    AudioEngine::end();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; after this, `saved` only
    // tells whether the variable was set.
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    AudioEngine::setCallLogEnabled(true);
    AudioEngine::setCallLogSink([&](const std::string& line) { lines.push_back(line); });

    int a = AudioEngine::play2d(path("tone.wav"), true);
    int b = AudioEngine::play2d(path("tone.wav"));
    AudioEngine::setVolume(a, 0.5f);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(a);
    AudioEngine::preload(path("tone.wav"));
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(AudioEngine::getState(a), State::Inert);
    // Two plays, a volume, a pause, a resume and a stop. The preload writes no line.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(warningsNaming("sounds are silent"), 1) << "one line for the device, not one per call";

    // The failed start must not stick: once ended, the engine has to open the restored driver and
    // play.
    AudioEngine::end();
    if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioEngine::getState(AudioEngine::play2d(path("tone.wav"), true)), State::Playing);
}

TEST_F(AudioEngineTest, CallLogWritesOneExactLinePerCall) {
    std::vector<std::string> lines;
    AudioEngine::setCallLogEnabled(true);
    AudioEngine::setCallLogSink([&](const std::string& line) { lines.push_back(line); });

    // The frame number is printed in each line, so it is pinned here; a play and a pause on
    // different frames show that it is read at the time of the call.
    eng::FrameCounter::set(12);
    int music = AudioEngine::play2d(path("tone.wav"), true);
    int effect = AudioEngine::play2d("missing.mp3", false, 0.8f);
    AudioEngine::setVolume(music, 0.0f);
    eng::FrameCounter::set(13);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(effect);
    AudioEngine::preload(path("blip.wav"));  // not a logged call
    const std::string m = std::to_string(music), e = std::to_string(effect);
    std::vector<std::string> expected = {
        "audio play id=" + m + " file=" + path("tone.wav") + " loop=1 volume=1 frame=12",
        "audio play id=" + e + " file=missing.mp3 loop=0 volume=0.8 frame=12",
        "audio volume id=" + m + " volume=0 frame=12",
        "audio pause-all frame=13",
        "audio resume-all frame=13",
        "audio stop id=" + e + " frame=13",
    };
    EXPECT_EQ(lines, expected);
    // The counter is shared by the whole process, and the lines below expect frame 0.
    eng::FrameCounter::set(0);

    // Volumes print in their shortest form, after clamping.
    struct Case {
        float volume;
        // Negative zero is listed because it would otherwise print as "-0".
        const char* text;
    } cases[] = {{1.0f, "1"}, {0.5f, "0.5"}, {0.7f, "0.7"}, {0.0f, "0"}, {-0.0f, "0"}, {1.5f, "1"}, {-2.0f, "0"}};
    for (const Case& c : cases) {
        lines.clear();
        // The call is logged whether or not 42 belongs to a sound.
        AudioEngine::setVolume(42, c.volume);
        // Asserted, since the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("audio volume id=42 volume=") + c.text + " frame=0") << c.volume;
    }

    // Standard output by default, one line per call, nothing when switched off.
    AudioEngine::setCallLogSink(nullptr);
    testing::internal::CaptureStdout();
    AudioEngine::stop(music);
    // Switched off between the two calls, so of the captured output only the stop may appear.
    AudioEngine::setCallLogEnabled(false);
    AudioEngine::pauseAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "audio stop id=" + m + " frame=0\n");
}

// What the mixer sends to the device (left channel), from the moment it is attached.
struct MixCapture {
    std::mutex mutex;
    std::vector<int16_t> left;

    // Static, with the object passed as a plain pointer, because the mixer takes a C callback. It
    // runs on the audio thread while the test reads `left`, hence the lock.
    static void onMix(void* self, Uint8* stream, int bytes) {
        auto* capture = static_cast<MixCapture*>(self);
        const auto* frames = reinterpret_cast<const int16_t*>(stream);
        std::lock_guard<std::mutex> lock(capture->mutex);
        // Samples are 16 bits wide and alternate left and right, so every second one is kept: 1024
        // bytes hold 512 samples and give 256. The bound leaves out an incomplete pair.
        for (int i = 0; i + 1 < bytes / 2; i += 2) capture->left.push_back(frames[i]);
    }
};

// Music is encoded by the asset generator's MP3 step, which pads the start
// with the encoder's delay and the end up to a whole frame. Played looped
// through the engine, the device must hear the source loop over and over:
// each repeat exactly as long as the source, the source's samples from the
// first on, and the join from the last sample back to the first no rougher
// than any other step of the wave (a gap or a few stray samples at the seam
// would be an audible hiccup every time the music comes round).
TEST_F(AudioEngineTest, LoopedMp3RepeatsExactlyTheSourceSamples) {
    if (std::system("command -v lame >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "lame or python3 is missing: cannot encode an MP3";
    }
    // 99 periods of 441 Hz, swelling once over the loop so that every place
    // in it looks different; 9900 samples is not a whole number of MP3 frames.
    const size_t loopLength = 9900;
    std::vector<int16_t> source(loopLength);
    for (size_t i = 0; i < loopLength; ++i) {
        double t = static_cast<double>(i);
        // From 1.0 at both ends of the loop down to 0.2 in the middle. Without it the wave would
        // match itself after 100 samples and the period search below would stop there.
        double swell = 0.6 + 0.4 * std::cos(2.0 * M_PI * t / loopLength);
        // A cosine starts at its peak, here 16000, so the first sample of the loop is not zero and
        // can be told from the silence before it.
        source[i] = static_cast<int16_t>(std::lround(16000.0 * swell * std::cos(2.0 * M_PI * t / 100.0)));
    }
    const std::string wav = path("loop.wav"), mp3 = path("loop.mp3");
    writeWav(wav, source, 44100);
    // With -c, Python's argv[0] is "-c" itself, so the generator's directory is argv[1], the WAV
    // argv[2] and the MP3 argv[3].
    const std::string encode = "python3 -c \"import sys; sys.path.insert(0, sys.argv[1]); import encode; "
                               "encode.encode(sys.argv[2], sys.argv[3], 'loop')\" '" TQ_ASSETGEN_DIR "' '" +
                               wav + "' '" + mp3 + "'";
    ASSERT_EQ(std::system(encode.c_str()), 0) << encode;

    // Decodes before anything is captured, so a file that cannot be loaded fails here with its
    // warning and not as missing output later.
    AudioEngine::preload(mp3);
    ASSERT_TRUE(warnings_.empty()) << warnings_.front();
    MixCapture capture;
    // Attached before the play, so the very first sample of the loop is caught.
    Mix_SetPostMix(&MixCapture::onMix, &capture);
    int id = AudioEngine::play2d(mp3, true);
    // Until three repeats have sounded after the first sample of the loop.
    std::vector<int16_t> out;
    size_t start = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            // Only the copy is made under the lock; the search works on the copy and does not hold
            // up the audio thread.
            std::lock_guard<std::mutex> lock(capture.mutex);
            out = capture.left;
        }
        // The mixer sends zeros until the sound begins, so the first other value marks the start
        // of the loop.
        auto first = std::find_if(out.begin(), out.end(), [](int16_t v) { return v != 0; });
        start = static_cast<size_t>(first - out.begin());
        if (first != out.end() && out.size() >= start + 3 * loopLength) break;
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Detached before the assertions, which can leave the test early, so that the callback does
    // not outlive `capture`.
    Mix_SetPostMix(nullptr, nullptr);
    AudioEngine::stop(id);
    // The comparisons below read up to three whole repeats from `start`, so fewer samples must end
    // the test here.
    ASSERT_GE(out.size(), start + 3 * loopLength) << "the mixer sent too little in 10 s";
    const int16_t* heard = out.data() + start;

    // The chunk repeats verbatim, so its length is the smallest shift under
    // which the output matches itself.
    size_t period = 0;
    // The first shift that matches over a whole loop length ends the search. The largest index
    // read is 9899 + 19800 = 29699, the last of three repeats. Without a match the period stays 0
    // and fails below.
    for (size_t shift = 1; shift <= 2 * loopLength && period == 0; ++shift) {
        size_t t = 0;
        while (t < loopLength && heard[t] == heard[t + shift]) ++t;
        if (t == loopLength) period = shift;
    }
    EXPECT_EQ(period, loopLength) << "each repeat differs in length from the source";

    // Two repeats against the source, 10 ms at a time: the encoding's noise is
    // far below the signal; a stretch of silence or a shifted start is not.
    const size_t window = 441;
    double worst = 0.0;
    size_t worstAt = 0;
    // Only whole windows are compared: 44 of them cover 19404 of the 19800 samples. The modulo
    // below carries a window across the seam into the second repeat.
    for (size_t from = 0; from + window <= 2 * loopLength; from += window) {
        double error = 0.0, signal = 0.0;
        for (size_t t = from; t < from + window; ++t) {
            double want = source[t % loopLength];
            error += (heard[t] - want) * (heard[t] - want);
            signal += want * want;
        }
        // Error relative to the signal in the same window, so quiet parts count as much as loud
        // ones. A silent window gives 1.0, ten times the limit.
        double relative = std::sqrt(error / signal);
        if (relative > worst) {
            worst = relative;
            worstAt = from;
        }
    }
    EXPECT_LT(worst, 0.1) << "relative error over the 10 ms from sample " << worstAt;

    // The seam: from the last sample of one repeat to the first of the next.
    int largest = 0;
    // The steepest step within one repeat is the measure for the seam. In the source it is about
    // 1005, from 16000 * 2 * pi / 100.
    for (size_t t = 1; t < loopLength; ++t) largest = std::max(largest, std::abs(heard[t] - heard[t - 1]));
    int seam = std::abs(heard[loopLength] - heard[loopLength - 1]);
    // A tenth of slack, in whole numbers: a largest step of 1000 allows 1100. The source joins at
    // the crest of the wave with a step of about 32, while a drop to silence there would be close
    // to 16000.
    EXPECT_LE(seam, largest * 11 / 10) << "a step of " << seam << " where the loop comes round";
}

}  // namespace
