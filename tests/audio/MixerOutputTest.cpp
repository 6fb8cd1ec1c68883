// What the player hears, measured where SDL hands it to the device: SDL's
// disk driver writes the mixer's output (44.1 kHz stereo floats) to a file.
// The music tracks, played by the audio engine, last as long as their files
// at their own rates and loop with neither the level nor the wave jumping; a
// session of every mode, with its effects over the music, never clips.

#include "mw/FileUtils.h"
#include "mw/sdl/PeakLimiter.h"
#include "mw/sdl/SdlAudioEngine.h"

#include "tests/support/ShellRun.h"
#include "tests/support/SoundMeasures.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

fs::path assetDir()
{
    const char* dir = std::getenv("MW_ASSET_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path();
}

fs::path scratch(const std::string& name)
{
    return fs::temp_directory_path() / ("mw_audio_" + std::to_string(::getpid()) + "_" + name);
}

testsupport::Sound readCapture(const fs::path& file)
{
    const std::string bytes = testsupport::readFile(file);
    testsupport::Sound sound{std::vector<float>(bytes.size() / sizeof(float)), kOutputChannels, kOutputRate};
    std::memcpy(sound.samples.data(), bytes.data(), sound.samples.size() * sizeof(float));
    return sound;
}

// What a track's file says of itself, as libvorbisfile reads it.
struct TrackFile {
    long rate = 0;
    int channels = 0;
    long long frames = 0;
};

TrackFile trackFile(const fs::path& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) {
        ADD_FAILURE() << path << " is not an Ogg Vorbis file";
        return {};
    }
    const TrackFile track{ov_info(&file, -1)->rate, ov_info(&file, -1)->channels, ov_pcm_total(&file, -1)};
    ov_clear(&file);
    return track;
}

// The audio engines made while one lives write to `file` through SDL's disk
// driver, `delayMs` of waiting after each buffer of 1,024 frames (23 ms).
class DiskDriver {
public:
    DiskDriver(const fs::path& file, int delayMs)
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", std::to_string(delayMs).c_str(), 1);
    }
    ~DiskDriver()
    {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    DiskDriver(const DiskDriver&) = delete;
    DiskDriver& operator=(const DiskDriver&) = delete;
};

// Waits until `file` holds `frames` frames of output (or a minute has gone).
void waitForFrames(const fs::path& file, std::size_t frames)
{
    const auto bytes = frames * kOutputChannels * sizeof(float);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::error_code error;
    while (fs::file_size(file, error) < bytes && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::size_t firstSoundingFrame(const testsupport::Sound& sound)
{
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        if (sound.samples[i] != 0.0f) {
            return i / kOutputChannels;
        }
    }
    return sound.frames();
}

// The largest difference between the output `period` frames apart, over a
// second from `from`.
double largestDifference(const testsupport::Sound& sound, std::size_t from, std::size_t period)
{
    double largest = 0;
    for (std::size_t i = from * kOutputChannels; i < (from + kOutputRate) * kOutputChannels; ++i) {
        largest = std::max(
            largest, static_cast<double>(std::fabs(sound.samples[i + period * kOutputChannels] - sound.samples[i])));
    }
    return largest;
}

TEST(MixerOutputTest, TheMusicTracksPlayAtTheirLengthAndRateAndLoopWithoutASeam)
{
    mw::FileUtils::getInstance()->addSearchPath(assetDir().string());
    for (const char* name : {"MenuMusic", "PlayMusic", "DangerMusic"}) {
        const std::string path = std::string("Audio/") + name + ".ogg";
        const TrackFile track = trackFile(assetDir() / path);
        EXPECT_GE(track.rate, 32000) << name;
        EXPECT_EQ(track.channels, 2) << name;
        // The period at which the output repeats, if the track plays at its own rate.
        const auto period = static_cast<std::size_t>(
            std::llround(static_cast<double>(track.frames) * kOutputRate / static_cast<double>(track.rate)));
        const fs::path capture = scratch(std::string(name) + ".raw");
        {
            const DiskDriver driver(capture, 1);
            mw::sdl::SdlAudioEngine audio;
            ASSERT_TRUE(audio.isOpen());
            audio.playBackgroundMusic(path, true);
            ASSERT_EQ(audio.backgroundMusicPath(), path);
            waitForFrames(capture, period + 3 * kOutputRate);
        }
        testsupport::Sound played = readCapture(capture);
        fs::remove(capture);
        const std::size_t start = firstSoundingFrame(played);
        ASSERT_GE(played.frames(), start + period + 2 * kOutputRate) << name << ": not once round and on";

        const double seconds = static_cast<double>(period) / kOutputRate;
        std::printf("%s: %ld Hz, %d channels, repeats every %.3f s\n", name, track.rate, track.channels, seconds);
        EXPECT_GE(seconds, 60) << name;
        EXPECT_LE(seconds, 120) << name;
        // Once round, the output starts over exactly; a hundredth of a second off, it does not.
        EXPECT_LT(largestDifference(played, start, period), 0.002) << name << " does not repeat after " << seconds;
        EXPECT_GT(largestDifference(played, start, period - kOutputRate / 100), 0.05) << name;
        EXPECT_GT(largestDifference(played, start, period + kOutputRate / 100), 0.05) << name;

        // Where it loops, the level and the wave go on as anywhere else.
        testsupport::Sound loop{
            {played.samples.begin() + static_cast<std::ptrdiff_t>(start * kOutputChannels),
             played.samples.begin() + static_cast<std::ptrdiff_t>((start + period) * kOutputChannels)},
            kOutputChannels,
            kOutputRate};
        for (double window : {0.05, 0.25, 1.0}) {
            const double step = testsupport::levelStepDb(loop, 0, window);
            std::printf("%s: %.2f dB at the loop point over %.2f s\n", name, step, window);
            EXPECT_LT(std::fabs(step), 1.0) << name << ": " << step << " dB at the loop point over " << window << " s";
        }
        const testsupport::Steps steps = testsupport::steps(loop);
        EXPECT_LT(steps.atLoop, 4 * steps.mean + 0.002) << name << " clicks where it loops";
        EXPECT_GT(testsupport::shareAbove(loop, 2000), 0.03) << name << " has hardly anything above 2 kHz";
        EXPECT_EQ(testsupport::clippedSamples(played.samples), 0u) << name;
    }
}

// A minute of play as a player has it, with effects and music on: the title,
// an endless game shot into danger and lost (the tense track, the countdown's
// ticks, the lose fanfare), a timer game and a puzzle level played by the
// automatic player. In a window, so at real speed.
TEST(MixerOutputTest, ASessionOfEveryModeWithEffectsAndMusicNeverClips)
{
    const fs::path script = scratch("session.script");
    const fs::path capture = scratch("session.raw");
    const fs::path data = scratch("session-data");
    {
        std::ofstream out(script);
        out << "scene title launch\nframes 240\nscene classic 2\nframes 200\n";
        for (int shot = 0; shot < 24; ++shot) {
            out << "key left\nkey left\nkey fire\nframes 25\n";
        }
        out << "frames 500\nscene timer 1\nautoplay 14\nscene puzzle 0\nautoplay 16\nframes 120\nquit\n";
    }
    const testsupport::RunResult run =
        testsupport::runShell("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + capture.string() +
                                  "' '" MW_GAME_EXECUTABLE "' --window --seed 4 " + "--data-dir '" + data.string() +
                                  "' --script '" + script.string() + "'",
                              fs::temp_directory_path());
    ASSERT_EQ(run.status, 0) << run.err;
    const testsupport::Sound session = readCapture(capture);
    fs::remove(capture);
    fs::remove(script);
    fs::remove_all(data);

    EXPECT_GT(session.seconds(), 35) << "the session was cut short";
    const float peak = testsupport::peakOf(session.samples);
    EXPECT_GT(peak, 0.5f) << "hardly anything was heard";
    EXPECT_LE(peak, mw::sdl::PeakLimiter::kCeiling);
    EXPECT_EQ(testsupport::clippedSamples(session.samples), 0u);
    std::size_t nearFullScale = 0;
    for (float sample : session.samples) {
        nearFullScale += std::fabs(sample) > 0.9f;
    }
    RecordProperty("seconds", std::to_string(session.seconds()));
    RecordProperty("peak", std::to_string(peak));
    RecordProperty("samplesAbove0.9", std::to_string(nearFullScale));
    std::printf("session: %.1f s, peak %.3f, %zu samples above 0.9\n", session.seconds(), peak, nearFullScale);
}

} // namespace
