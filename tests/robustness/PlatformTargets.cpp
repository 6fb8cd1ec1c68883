// The targets of what the platform side reads from outside: WAV headers
// before the mixer loads a sound, addresses given to the page opener, and
// typed text as a recording writes it and a replay reads it back.
#include "MutationTargets.h"
#include "SampleFiles.h"

#include "automation/ScriptParser.h"
#include "automation/ScriptRecorder.h"
#include "host/DesktopHost.h"
#include "mw/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using Bytes = MutationTarget::Bytes;

constexpr double kMixerBytesPerSecond = 44100.0 * 2 * 2;

std::uint32_t littleEndian32(const Bytes& data, std::size_t at)
{
    return std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 | std::uint32_t{data[at + 2]} << 16 |
           std::uint32_t{data[at + 3]} << 24;
}

// The RIFF size and the length of every chunk.
std::vector<std::size_t> wavWords(const Bytes& data)
{
    std::vector<std::size_t> offsets = {4};
    for (std::size_t at = 12; at + 8 <= data.size();) {
        offsets.push_back(at + 4);
        const std::uint64_t length = littleEndian32(data, at + 4);
        at += 8 + static_cast<std::size_t>(std::min<std::uint64_t>(length + (length & 1), data.size()));
    }
    return offsets;
}

// A sound the header check lets through must be one SDL loads as at most the
// limit once converted for the mixer (the check's own estimate, with a
// little room for rounding).
std::string checkWav(const std::string& path, const Bytes& input)
{
    if (!SampleFiles::write(path, input)) {
        return "cannot write the scratch file";
    }
    if (mw::sdl::SdlAudioEngine::whyUnplayable(path) != nullptr) {
        return "";
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        return "";
    }
    SDL_FreeWAV(buffer);
    const double frameBytes = std::max(1.0, SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels);
    const double converted = length / frameBytes / std::max(1, spec.freq) * kMixerBytesPerSecond;
    const double limit = static_cast<double>(mw::sdl::SdlAudioEngine::kLargestSoundBytes);
    return converted > limit * 1.01 + 65536
               ? "a sound let through converts to " + std::to_string(static_cast<long long>(converted)) + " bytes"
               : "";
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// An address the opener is given must be plain printable ASCII of the web's
// two schemes, and libcurl's own parser must read it as such, with a host:
// the opener program never sees an option, a space or another scheme.
std::string checkPageUrl(const Bytes& input)
{
    const std::string url(input.begin(), input.end());
    if (!DesktopHost::isOpenableUrl(url)) {
        return "";
    }
    if (!startsWithIgnoringCase(url, "http://") && !startsWithIgnoringCase(url, "https://")) {
        return "an address of another scheme is opened";
    }
    if (std::any_of(url.begin(), url.end(), [](char c) { return c <= ' ' || c >= 0x7F; })) {
        return "an address with a space or a control character is opened";
    }
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    const bool read = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const std::string schemeText = scheme != nullptr ? scheme : "";
    const bool hasHost = host != nullptr && *host != '\0';
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    if (!read || !hasHost) {
        return "an address libcurl reads without a host is opened";
    }
    return schemeText == "http" || schemeText == "https" ? "" : "libcurl reads the scheme " + schemeText;
}

// Whatever was typed replays as exactly that text, in text commands only.
std::string checkTypedText(const Bytes& input)
{
    const std::string typed(input.begin(), input.end());
    ScriptRecorder recorder("editor", 1);
    recorder.typed(typed, 1);
    const ScriptParser::Result parsed = ScriptParser::parse(recorder.text());
    if (!parsed.ok()) {
        return "the recording does not read back: " + parsed.error;
    }
    std::string replayed;
    for (const ScriptCommand& command : parsed.commands) {
        if (command.kind == ScriptCommand::Kind::Text) {
            replayed += command.text;
        } else if (command.kind != ScriptCommand::Kind::Scene && command.kind != ScriptCommand::Kind::Seed &&
                   command.kind != ScriptCommand::Kind::Frames) {
            return "typed text replays as another command";
        }
    }
    return replayed == typed ? "" : "the typed text replays otherwise";
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

MutationTarget MutationTargets::wavHeader(const Sources& sources)
{
    MutationTarget target;
    target.name = "wav-header";
    target.samples = SampleFiles::readSmallest(sources.assetDir + "/Audio", ".wav", 4, std::size_t{256} << 10);
    target.vocabulary.tokens = {
        "RIFF", "WAVE", "fmt ", "data", "LIST", "fact", std::string("\x01\x00", 2), std::string("\xFE\xFF", 2)};
    target.vocabulary.wordOffsets = wavWords;
    const std::string path = sources.workDir + "/sound.wav";
    target.check = [path](const Bytes& input) { return checkWav(path, input); };
    return target;
}

MutationTarget MutationTargets::pageUrl(const Sources&)
{
    MutationTarget target;
    target.name = "page-url";
    for (const char* url :
         {"https://play.example.org/store/apps/details?id=org.marblewick.game",
          "http://ads.example.com/more/apps?lang=vi&page=2#top", "HTTPS://[::1]:8080/a%20b", "http://user@host/path"}) {
        target.samples.push_back(bytesOf(url));
    }
    target.vocabulary.tokens = {"http://", "https://", "file://", "javascript:", "@", ":", "//",   "%00",     "%0a",
                                " -",      "\\",       "[",       "]",           "?", "#", "\x7F", "\xC3\xA9"};
    target.check = checkPageUrl;
    return target;
}

MutationTarget MutationTargets::typedText(const Sources&)
{
    MutationTarget target;
    target.name = "typed-text";
    for (const char* text : {"7", "Level 12", "m\n", "scene title", "back\\slash \\n", "\xEF\xBC\x97"}) {
        target.samples.push_back(bytesOf(text));
    }
    target.vocabulary.tokens = {"\n", "\r", "\\", "\\n", "\\x4", "\t", "text ", "scene ", "\xEF\xBB\xBF"};
    target.check = checkTypedText;
    return target;
}
