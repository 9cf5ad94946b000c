#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using eng::AudioEngine;
using State = eng::AudioEngine::State;

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
void writeWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050;
    const uint32_t frames = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put32(wav, 36 + frames * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        double sample = std::sin(2.0 * M_PI * 440.0 * i / rate) * 8000.0;
        put16(wav, static_cast<uint16_t>(static_cast<int16_t>(sample)));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                static_cast<std::streamsize>(wav.size()));
}

class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = tq::test::makeTempDir("audio");
        writeWav(dir_ + "/tone.wav", 500);
        writeWav(dir_ + "/blip.wav", 30);
        std::ofstream(dir_ + "/broken.wav") << "RIFF, but not really a sound";
    }
    void SetUp() override {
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
    int warningsNaming(const std::string& name) const {
        int n = 0;
        for (const auto& w : warnings_) n += w.find(name) != std::string::npos;
        return n;
    }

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
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_GT(*ids.begin(), 0);
}

TEST_F(AudioEngineTest, UnplayableSoundGivesInertIdAndOneWarningPerName) {
    for (const std::string& name : std::vector<std::string>{"no-such-sound.mp3", path("broken.wav")}) {
        SCOPED_TRACE(name);
        AudioEngine::preload(name);
        int first = AudioEngine::play2d(name, true);
        int second = AudioEngine::play2d(name);
        EXPECT_GT(first, 0);
        EXPECT_NE(first, second);
        EXPECT_EQ(AudioEngine::getState(first), State::Inert);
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
    AudioEngine::setVolume(id, 1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
}

TEST_F(AudioEngineTest, ResourceNamesResolveThroughTheSearchPaths) {
    auto& files = eng::FileUtils::getInstance();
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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (AudioEngine::getState(id) != State::Inert && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(AudioEngine::getState(id), State::Inert);
    // Its channel is free for the next sound, which the old id must not reach.
    int next = AudioEngine::play2d(path("tone.wav"), true, 0.25f);
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(next), State::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(next), 0.25f);
}

TEST_F(AudioEngineTest, ManyLoopsPlayAtOnceBeyondTheInitialChannels) {
    std::vector<int> ids;
    for (int i = 0; i < 80; ++i) ids.push_back(AudioEngine::play2d(path("tone.wav"), true, 0.1f));
    for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    AudioEngine::stop(ids[3]);
    EXPECT_EQ(AudioEngine::getState(ids[3]), State::Inert);
    EXPECT_EQ(AudioEngine::getState(ids[4]), State::Playing);
}

TEST_F(AudioEngineTest, EndStopsEverythingAndTheEngineStartsAgain) {
    int before = AudioEngine::play2d(path("tone.wav"), true);
    AudioEngine::end();
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getState(before), State::Inert);
    AudioEngine::stop(before);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    int after = AudioEngine::play2d(path("tone.wav"), true);
    EXPECT_GT(after, before);
    EXPECT_EQ(AudioEngine::getState(after), State::Playing);
}

TEST_F(AudioEngineTest, WithoutADeviceCallsStillGiveIdsAndLogLines) {
    AudioEngine::end();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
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
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(warningsNaming("sounds are silent"), 1) << "one line for the device, not one per call";

    AudioEngine::end();
    if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioEngine::getState(AudioEngine::play2d(path("tone.wav"), true)), State::Playing);
}

TEST_F(AudioEngineTest, CallLogWritesOneExactLinePerCall) {
    std::vector<std::string> lines;
    AudioEngine::setCallLogEnabled(true);
    AudioEngine::setCallLogSink([&](const std::string& line) { lines.push_back(line); });

    int music = AudioEngine::play2d(path("tone.wav"), true);
    int effect = AudioEngine::play2d("missing.mp3", false, 0.8f);
    AudioEngine::setVolume(music, 0.0f);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(effect);
    AudioEngine::preload(path("blip.wav"));  // not a logged call
    const std::string m = std::to_string(music), e = std::to_string(effect);
    std::vector<std::string> expected = {
        "audio play id=" + m + " file=" + path("tone.wav") + " loop=1 volume=1",
        "audio play id=" + e + " file=missing.mp3 loop=0 volume=0.8",
        "audio volume id=" + m + " volume=0",
        "audio pause-all",
        "audio resume-all",
        "audio stop id=" + e,
    };
    EXPECT_EQ(lines, expected);

    // Volumes print in their shortest form, after clamping.
    struct Case {
        float volume;
        const char* text;
    } cases[] = {{1.0f, "1"}, {0.5f, "0.5"}, {0.7f, "0.7"}, {0.0f, "0"}, {-0.0f, "0"}, {1.5f, "1"}, {-2.0f, "0"}};
    for (const Case& c : cases) {
        lines.clear();
        AudioEngine::setVolume(42, c.volume);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("audio volume id=42 volume=") + c.text) << c.volume;
    }

    // Standard output by default, one line per call, nothing when switched off.
    AudioEngine::setCallLogSink(nullptr);
    testing::internal::CaptureStdout();
    AudioEngine::stop(music);
    AudioEngine::setCallLogEnabled(false);
    AudioEngine::pauseAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "audio stop id=" + m + "\n");
}

}  // namespace
