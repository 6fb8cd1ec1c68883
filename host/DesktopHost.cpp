/*
 * Answers the game's host calls on a desktop with log lines, a tracking file and a browser
 * process. An address has to pass isOpenableUrl before openPage hands it to the opener program,
 * whose process id is then kept in _openers. Calls such as setBannerVisible and sendTracker first
 * collect openers that have exited, without waiting, while waitForOpeners blocks for them. Names
 * and refused addresses go through printable before they are written, so each stays on one line.
 */
#include "host/DesktopHost.h"

#include "mw/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// The text with every control character replaced by '?', safe for one log line.
std::string printable(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // Without the cast a byte such as 0xC3 could be negative and count as a control character.
        // Bytes from 0x80 up are kept, so UTF-8 text comes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return out;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool isPort(std::string_view digits)
{
    // The length and digit tests come first, so std::stoi cannot throw here. "65536" passes both
    // and is turned down by the last comparison.
    return !digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string_view::npos &&
           std::stoi(std::string(digits)) <= 65535;
}

// A host name of letters, digits, '-', '.' and '_', or a valid IPv6 address in
// brackets, then an optional port: what a browser and libcurl read as the
// same host (no percent-encoding, no second bracket).
bool isPlainHostAndPort(std::string_view hostAndPort)
{
    // Ends up just past the host. For "[::1]:8080" the bracket is at 4, "::1" is checked as an
    // address, hostEnd becomes 5 and ":8080" is left as the port.
    std::size_t hostEnd = 0;
    if (hostAndPort.starts_with('[')) {
        hostEnd = hostAndPort.find(']');
        in6_addr address{};
        if (hostEnd == std::string_view::npos ||
            inet_pton(AF_INET6, std::string(hostAndPort.substr(1, hostEnd - 1)).c_str(), &address) != 1) {
            return false;
        }
        ++hostEnd;
    } else {
        // Without a colon find returns npos, which the minimum turns into the full length.
        hostEnd = std::min(hostAndPort.find(':'), hostAndPort.size());
        const std::string_view name = hostAndPort.substr(0, hostEnd);
        if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.' && c != '_';
            })) {
            return false;
        }
    }
    const std::string_view rest = hostAndPort.substr(hostEnd);
    // A colon with nothing behind it is refused, since isPort does not accept empty digits.
    return rest.empty() || (rest.front() == ':' && isPort(rest.substr(1)));
}

bool isPlainUrlCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Refused before isalnum is asked, because its answer for high bytes depends on the locale.
    if (byte >= 0x80) {
        return false;
    }
    return std::isalnum(byte) != 0 || std::string_view("-._~:/?#[]@&=+,%").find(c) != std::string_view::npos;
}

// application/x-www-form-urlencoded: letters, digits and -._* kept, blank as '+', the rest %XX.
std::string formEncode(std::string_view text)
{
    static const char* const kHexDigits = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte) != 0) || std::string_view("-._*").find(c) != std::string_view::npos) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // Each byte is written as two hex digits, high half first: "a&b c" becomes "a%26b+c",
            // and a two-byte UTF-8 letter becomes two %XX groups.
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
    return out;
}

} // namespace

DesktopHost::DesktopHost(Settings settings) : _settings(std::move(settings)) {}

DesktopHost::~DesktopHost()
{
    // Does not wait: an opener that is still running is left to finish by itself.
    reapOpeners(false);
}

std::string DesktopHost::adServiceUrl() const
{
    return _settings.adServiceUrl;
}

const DesktopHost::Settings& DesktopHost::getSettings() const
{
    return _settings;
}

void DesktopHost::setAdServiceUrl(std::string url)
{
    _settings.adServiceUrl = std::move(url);
}

void DesktopHost::setHeadless(bool headless)
{
    _settings.headless = headless;
}

bool DesktopHost::setBannerVisible(bool visible)
{
    reapOpeners(false);
    mw::logInfo("banner ad %s", visible ? "shown" : "hidden");
    return true;
}

bool DesktopHost::showFullScreenAd()
{
    reapOpeners(false);
    mw::logInfo("full-screen ad shown");
    return true;
}

std::optional<bool> DesktopHost::isNetworkOnline()
{
    reapOpeners(false);
    return !_settings.adServiceUrl.empty();
}

bool DesktopHost::sendTracker(const std::string& screenName)
{
    reapOpeners(false);
    appendToTrackingLog(screenName);
    return true;
}

bool DesktopHost::openRatingPage()
{
    reapOpeners(false);
    if (_settings.ratePageUrl.empty()) {
        mw::log("no rating page is set");
    } else {
        openPage(_settings.ratePageUrl);
    }
    return true;
}

bool DesktopHost::showWebPage(const std::string& url)
{
    reapOpeners(false);
    openPage(url);
    // True here means that the host took the call; whether a page was opened is openPage's result,
    // which is not passed on.
    return true;
}

std::optional<std::string> DesktopHost::requestParams()
{
    // The values are encoded one by one, so an '&' or '=' inside one of them cannot be taken for a
    // separator.
    return "app_name=" + formEncode(_settings.appName) + "&app_version=" + formEncode(_settings.appVersion) +
           "&platform=" + formEncode(_settings.platform) + "&locale=" + formEncode(_settings.locale);
}

bool DesktopHost::hasRatingPage() const
{
    return !_settings.ratePageUrl.empty();
}

bool DesktopHost::openPage(const std::string& url)
{
    // Checked ahead of the headless case, so both modes refuse the same addresses and the lines
    // below log an address made of plain characters.
    if (!isOpenableUrl(url)) {
        mw::log("refused to open \"%s\": only plain http and https addresses are opened", printable(url).c_str());
        return false;
    }
    if (_settings.headless) {
        mw::logInfo("headless: would open %s", url.c_str());
        return true;
    }
    reapOpeners(false);
    // posix_spawnp takes non-const argument strings, hence the local copies.
    std::string program = _settings.opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value and not through errno; the program is looked up in
    // PATH.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        mw::log("cannot start %s to open %s: %s", printable(program).c_str(), url.c_str(), std::strerror(error));
        return false;
    }
    mw::logInfo("opening %s", url.c_str());
    _openers.push_back(pid);
    return true;
}

void DesktopHost::waitForOpeners()
{
    reapOpeners(true);
}

bool DesktopHost::isOpenableUrl(std::string_view url)
{
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() > kLongestOpenableUrl || url.size() == schemeLength) {
        return false;
    }
    if (std::string_view("/?#@:").find(url[schemeLength]) != std::string_view::npos) {
        return false;
    }
    const std::string_view authority = url.substr(schemeLength, url.find_first_of("/?#", schemeLength) - schemeLength);
    const std::size_t userEnd = authority.find('@');
    // One '@' is accepted, and the host is what follows it; with a second one it would be unclear
    // where the host begins.
    if ((userEnd != std::string_view::npos && authority.find('@', userEnd + 1) != std::string_view::npos) ||
        !isPlainHostAndPort(userEnd == std::string_view::npos ? authority : authority.substr(userEnd + 1))) {
        return false;
    }
    for (const char c : url) {
        if (!isPlainUrlCharacter(c)) {
            return false;
        }
    }
    return true;
}

void DesktopHost::appendToTrackingLog(const std::string& name) const
{
    const std::string path = _settings.writablePath + kTrackingLogName;
    // Never through a link (it could name any file of the player's), and
    // never waiting on a FIFO put in its place.
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Once fdopen succeeds the stream owns the descriptor and fclose closes both; if it fails, the
    // descriptor has to be closed separately.
    std::FILE* log = file >= 0 ? fdopen(file, "a") : nullptr;
    if (log == nullptr) {
        if (file >= 0) {
            ::close(file);
        }
        mw::log("cannot write the tracking log %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    std::fprintf(log, "%s\n", printable(name).c_str());
    // The line may still be in the stream's buffer until now, so a failed write can first show up
    // here.
    if (std::fclose(log) != 0) {
        mw::log("cannot write the tracking log %s: %s", path.c_str(), std::strerror(errno));
    }
}

void DesktopHost::reapOpeners(bool block)
{
    std::erase_if(_openers, [block](pid_t pid) {
        int status = 0;
        const pid_t reaped = waitpid(pid, &status, block ? 0 : WNOHANG);
        // A result of 0 means that the process is still running, so its id is kept. An interrupted
        // wait keeps it for the next call too, and other errors drop it, as there is no such child
        // to wait for.
        return reaped == pid || (reaped < 0 && errno != EINTR);
    });
}
