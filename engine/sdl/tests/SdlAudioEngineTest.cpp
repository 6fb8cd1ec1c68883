// Sound with SDL_mixer on machines without a sound device.

#include "mw/Log.h"
#include "mw/sdl/SdlAudioEngine.h"

#include "tests/support/ShellRun.h"
#include "tests/support/SoundMeasures.h"
#include "tools/assetgen/OggVorbisFile.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A silent 16-bit mono WAV file, a tenth of a second unless told.
std::string writeWav(const std::string& name, std::uint32_t rate = 44100,
                     std::optional<std::uint32_t> sampleCount = std::nullopt)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    // At the default rate this is 4,410 samples, or 8,820 bytes of data.
    const std::uint32_t samples = sampleCount.value_or(rate / 10);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the rate, bytes per second, bytes per
    // sample frame and bits per sample. With one channel of 16 bits a frame is 2 bytes, hence rate
    // * 2.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return path.string();
}

// A 440 Hz tone as a mono Ogg Vorbis file of `frames` samples at `rate`.
std::string writeOgg(const std::string& name, int rate, std::size_t frames, float amplitude = 0.5f)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
    }
    EXPECT_TRUE(assetgen::OggVorbisFile(samples, 1, rate, 0.3f).write(path)) << path;
    return path.string();
}

// The size of a file being written, 0 while it is missing.
std::uintmax_t fileSize(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

std::string writeBytes(const std::string& name, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Collects every line logged during a test, so that tests can check what was reported and how
// often.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mw::setLogSink([this](std::string_view line) { _logged.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { mw::setLogSink({}); }

    // Every call of the interface, none of which may fail or crash.
    static void exerciseEverything(mw::AudioEngine& audio, const std::string& path)
    {
        audio.setEffectsVolume(0.5f);
        audio.setBackgroundMusicVolume(2.0f);
        audio.playEffect(path, true, 1, -1, 1);
        audio.playBackgroundMusic(path, true);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        audio.stopBackgroundMusic();
        audio.stopAllEffects();
    }

    std::vector<std::string> _logged;
};

TEST_F(SdlAudioEngineTest, PlaysThroughTheDummyDriverWhenTheDeviceWillNotOpen)
{
    // A driver that does not exist stands for a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    // Built after the variable is set, so that the engine meets the missing driver when it opens.
    mw::sdl::SdlAudioEngine audio;
    EXPECT_TRUE(audio.isOpen());
    const std::string wav = writeWav("mw_sdl_audio_test.wav");
    EXPECT_GT(audio.playEffect(wav, false, 1, 0, 1), 0u);
    EXPECT_GT(audio.playEffect(wav, false, 1, 0.5f, 0.25f), 0u);
    exerciseEverything(audio, wav);
    // The environment outlives the test, so the made-up driver is replaced for engines built later
    // in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudioEngineTest, AMissingFileIsLoggedOnceAndStaysQuiet)
{
    mw::sdl::SdlAudioEngine audio;
    const std::string missing = "/nonexistent/Audio/Nothing.wav";
    EXPECT_EQ(audio.playEffect(missing, false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect(missing, false, 1, 0, 1), 0u);
    int mentions = 0;
    for (const std::string& line : _logged) {
        mentions += line.find(missing) != std::string::npos;
    }
    EXPECT_EQ(mentions, 1);
    // Runs after the count, because it plays the missing file again and could add lines of its
    // own.
    exerciseEverything(audio, missing);
}

TEST_F(SdlAudioEngineTest, MusicLoopsOnItsOwnUntilStoppedAndOutlivesStoppedEffects)
{
    mw::sdl::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    // As the game's music is: 16,000 samples a second, streamed from the file.
    const std::string wav = writeWav("mw_sdl_audio_music_test.wav", 16000);
    audio.playBackgroundMusic(wav, true);
    EXPECT_EQ(audio.backgroundMusicPath(), wav);
    // Effects never take the music's channel, whatever their number.
    for (int i = 0; i < 40; ++i) {
        // Looped, so the sounds do not end by themselves and free their channels while the loop is
        // still adding more.
        audio.playEffect(wav, true, 1, 0, 1);
    }
    audio.stopAllEffects();
    EXPECT_EQ(audio.backgroundMusicPath(), wav);

    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(audio.backgroundMusicPath(), wav);
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.backgroundMusicPath(), "");

    const std::string missing = "/nonexistent/Audio/NoMusic.wav";
    audio.playBackgroundMusic(missing, true);
    EXPECT_EQ(audio.backgroundMusicPath(), "");
    // Unlike an unplayable effect, which returns 0, music returns nothing here; the log is where
    // the failure shows.
    EXPECT_NE(std::find_if(_logged.begin(), _logged.end(),
                           [&](const std::string& line) { return line.find(missing) != std::string::npos; }),
              _logged.end());
}

// Music at no volume is held where it is, not decoded for nothing; heard
// again, it goes on from there.
TEST_F(SdlAudioEngineTest, MutedMusicIsNotDecodedAndGoesOnFromItsPlaceWhenHeardAgain)
{
    const std::string music = writeOgg("mw_sdl_audio_muted_music.ogg", 44100, 441000);
    mw::sdl::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic(music, true);
    // Until the music has played a little (the driver runs late on a busy machine), at most 5 s.
    for (int waited = 0; waited < 500 && Mix_GetMusicPosition(nullptr) <= 0.05; ++waited) {
        SDL_Delay(10);
    }
    audio.setBackgroundMusicVolume(0);
    const double held = Mix_GetMusicPosition(nullptr);
    EXPECT_GT(held, 0.0);
    SDL_Delay(200);
    EXPECT_EQ(Mix_GetMusicPosition(nullptr), held) << "decoded while muted";
    EXPECT_EQ(audio.backgroundMusicPath(), music) << "the track keeps its place";
    EXPECT_FALSE(audio.isBackgroundMusicPaused());

    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic(); // still muted: still held
    SDL_Delay(100);
    EXPECT_EQ(Mix_GetMusicPosition(nullptr), held);

    audio.setBackgroundMusicVolume(1);
    for (int waited = 0; waited < 500 && Mix_GetMusicPosition(nullptr) == held; ++waited) {
        SDL_Delay(10);
    }
    EXPECT_GT(Mix_GetMusicPosition(nullptr), held) << "heard again, it goes on";
    EXPECT_LT(Mix_GetMusicPosition(nullptr), held + 5.0) << "from where it was held";
    audio.stopBackgroundMusic();
    std::filesystem::remove(music);
}

// A track played over the music for a while gives way to it again where it
// was: the music's place is read and set in seconds of its file.
TEST_F(SdlAudioEngineTest, TheMusicsPlaceIsReadAndSetWithinItsFile)
{
    const std::string music = writeOgg("mw_sdl_audio_music_place.ogg", 44100, 441000);
    mw::sdl::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    audio.setBackgroundMusicPosition(2);
    EXPECT_EQ(audio.backgroundMusicPosition(), 0) << "no music, no place";
    audio.playBackgroundMusic(music, true);
    audio.pauseBackgroundMusic(); // held, so that its place stays put
    audio.setBackgroundMusicPosition(6);
    EXPECT_NEAR(audio.backgroundMusicPosition(), 6.0, 0.05);
    EXPECT_TRUE(audio.isBackgroundMusicPaused()) << "moving keeps it paused";
    for (const double notInTheFile : {-1.0, std::nan(""), 10.5, 1e300}) {
        audio.setBackgroundMusicPosition(notInTheFile);
        EXPECT_NEAR(audio.backgroundMusicPosition(), 6.0, 0.05) << notInTheFile;
    }

    audio.resumeBackgroundMusic();
    for (int waited = 0; waited < 500 && audio.backgroundMusicPosition() < 6.1; ++waited) {
        SDL_Delay(10);
    }
    EXPECT_GE(audio.backgroundMusicPosition(), 6.1) << "it plays on from its new place";
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.backgroundMusicPosition(), 0);
    std::filesystem::remove(music);
}

// The mixer converts every effect to 44.1 kHz stereo floats and holds it
// whole: a sound of 1 Hz would take 44,100 times its size, a long one
// gigabytes. WAV and Ogg Vorbis files are judged alike from their headers.
TEST_F(SdlAudioEngineTest, SoundsOfAbsurdRatesOrSizesAreRefusedFromTheirHeader)
{
    struct Case {
        const char* name;
        bool ogg;
        std::uint32_t rate;
        std::uint32_t samples;
        bool plays;
    };
    mw::sdl::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    for (const Case& c :
         {Case{"OneHertz", false, 1, 20, false}, Case{"JustBelow8kHz", false, 7999, 800, false},
          Case{"At8kHz", false, 8000, 800, true}, Case{"At192kHz", false, 192000, 800, true},
          Case{"JustAbove192kHz", false, 192001, 800, false},
          Case{"ThreeMinutesAt8kHz", false, 8000, 8000 * 180, false}, Case{"OggAt22kHz", true, 22050, 22050, true},
          Case{"OggAt8kHz", true, 8000, 800, true}, Case{"ThreeMinutesOggAt8kHz", true, 8000, 8000 * 180, false}}) {
        _logged.clear();
        const std::string name = std::string("mw_sdl_audio_test_") + c.name;
        const std::string file = c.ogg ? writeOgg(name + ".ogg", static_cast<int>(c.rate), c.samples)
                                       : writeWav(name + ".wav", c.rate, c.samples);
        EXPECT_EQ(audio.playEffect(file, false, 1, 0, 1) > 0, c.plays) << c.name;
        EXPECT_EQ(_logged.size(), c.plays ? 0u : 1u) << c.name;
        std::filesystem::remove(file);
    }
}

TEST_F(SdlAudioEngineTest, DamagedOrForeignFilesAreRefusedWithALogLine)
{
    const std::string ogg = writeOgg("mw_sdl_audio_test_whole.ogg", 44100, 4410);
    const std::string whole = testsupport::readFile(ogg);
    mw::sdl::SdlAudioEngine audio;
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"cut.ogg", whole.substr(0, 40)},
                                                          {"notvorbis.ogg", "OggS" + std::string(60, '\0')},
                                                          {"text.ogg", "not a sound at all"},
                                                          {"empty.wav", ""}}) {
        _logged.clear();
        const std::string file = writeBytes("mw_sdl_audio_test_" + name, bytes);
        EXPECT_EQ(audio.playEffect(file, false, 1, 0, 1), 0u) << name;
        EXPECT_EQ(_logged.size(), 1u) << name;
        std::filesystem::remove(file);
    }
    std::filesystem::remove(ogg);
}

// What reaches the device, as SDL's disk driver writes it to a file: a dozen
// loud effects at once over loud music are held under full scale.
TEST_F(SdlAudioEngineTest, EffectsPiledOnTheMusicNeverReachFullScale)
{
    const auto capture = std::filesystem::temp_directory_path() / "mw_sdl_audio_capture.raw";
    const std::string music = writeOgg("mw_sdl_audio_loud_music.ogg", 44100, 88200, 0.9f);
    const std::string effect = writeOgg("mw_sdl_audio_loud_effect.ogg", 44100, 22050, 0.9f);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // about twenty times faster than it plays
    {
        mw::sdl::SdlAudioEngine audio;
        ASSERT_TRUE(audio.isOpen());
        audio.playBackgroundMusic(music, true);
        for (int i = 0; i < 12; ++i) {
            EXPECT_GT(audio.playEffect(effect, false, 1, 0, 1), 0u);
        }
        // Until the driver has written a second of sound (it runs late on a busy machine), at most 10 s.
        const std::uintmax_t secondOfSound = 44100 * 2 * sizeof(float);
        for (int waited = 0; waited < 1000 && fileSize(capture) < secondOfSound; ++waited) {
            SDL_Delay(10);
        }
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    const std::string bytes = testsupport::readFile(capture.string());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u) << "less than half a second was captured";
    EXPECT_GT(testsupport::peakOf(samples), 0.9f) << "nothing loud was played";
    EXPECT_LE(testsupport::peakOf(samples), mw::sdl::PeakLimiter::kCeiling);
    EXPECT_EQ(testsupport::clippedSamples(samples), 0u);
    for (const std::string& file : {capture.string(), music, effect}) {
        std::filesystem::remove(file);
    }
}

// Little-endian chunks of a WAV file, written as they are given.
class WavBytes {
public:
    WavBytes& format(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits)
    {
        _chunks += "fmt ";
        word(16, 4).word(1, 2).word(channels, 2).word(rate, 4).word(rate * channels * bits / 8, 4);
        return word(channels * bits / 8, 2).word(bits, 2);
    }
    // A data chunk that declares declared bytes and holds held of them.
    WavBytes& data(std::uint32_t declared, std::uint32_t held)
    {
        _chunks += "data";
        word(declared, 4);
        _chunks.append(held, '\0');
        return *this;
    }
    std::string write(const std::string& name) const
    {
        const auto path = std::filesystem::temp_directory_path() / name;
        std::string riff = "RIFF";
        const std::uint32_t size = static_cast<std::uint32_t>(_chunks.size() + 4);
        riff.append(reinterpret_cast<const char*>(&size), 4);
        std::ofstream(path, std::ios::binary) << riff << "WAVE" << _chunks;
        return path.string();
    }

private:
    WavBytes& word(std::uint32_t value, int bytes)
    {
        _chunks.append(reinterpret_cast<const char*>(&value), static_cast<std::size_t>(bytes));
        return *this;
    }
    std::string _chunks;
};

// The header check and the mixer must read the same sound: a second format
// chunk (the check would read one, the mixer the other) and a data chunk
// declaring more than the file holds (the mixer allocates what it declares)
// are refused.
TEST_F(SdlAudioEngineTest, AWavWhoseHeaderCouldMisleadTheMixerIsRefused)
{
    struct Case {
        const char* name;
        WavBytes wav;
        bool plays;
    };
    constexpr std::uint32_t kMebibyte = 1 << 20;
    const Case cases[] = {
        {"OneFormat", WavBytes().format(192000, 2, 16).data(kMebibyte, kMebibyte), true},
        {"TwoFormats", WavBytes().format(8000, 1, 8).format(192000, 2, 16).data(kMebibyte, kMebibyte), false},
        {"DataPastTheEnd", WavBytes().format(44100, 1, 16).data(0xFFFFFFF0u, 0), false},
        {"DataOneBytePastTheEnd", WavBytes().format(44100, 1, 16).data(1001, 1000), false},
    };
    mw::sdl::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    for (const Case& c : cases) {
        _logged.clear();
        const std::string wav = c.wav.write(std::string("mw_sdl_audio_header_") + c.name + ".wav");
        EXPECT_EQ(audio.playEffect(wav, false, 1, 0, 1) > 0, c.plays) << c.name;
        EXPECT_EQ(_logged.size(), c.plays ? 0u : 1u) << c.name;
        std::filesystem::remove(wav);
    }
}

} // namespace
