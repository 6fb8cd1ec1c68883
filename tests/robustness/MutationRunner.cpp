/*
 * Runs a target's samples and then its mutated inputs through the target's check, counting
 * failures and keeping notes on the first few. Before each check the input's name goes into a
 * global buffer and the alarm is armed, so that a signal handler can still say which input was
 * running. That buffer, the alarm and the handlers belong to the whole process, so only one run
 * may be under way at a time. The first runner built installs the handlers.
 */
#include "MutationRunner.h"

#include "Mutator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Limits both the notes in the tally and the files saved; the failure count itself goes on.
constexpr std::size_t kFailuresKept = 5;

// The input under way, as a line ready to be written from a signal handler.
char currentInput[256] = "";

// Keeps to strlen and write, because it runs inside signal handlers, where stdio or an allocation
// could deadlock. An empty buffer means that no input is under way.
void writeCurrentInput()
{
    const std::size_t length = std::strlen(currentInput);
    if (length > 0 && write(STDERR_FILENO, currentInput, length) < 0) {
        return;
    }
}

// _exit skips exit handlers and static destructors, which must not run from inside a signal
// handler.
extern "C" void onHang(int)
{
    static const char prefix[] = "\nmutation input hangs: ";
    if (write(STDERR_FILENO, prefix, sizeof prefix - 1) < 0) {
        _exit(124);
    }
    writeCurrentInput();
    _exit(124);
}

#if !defined(__SANITIZE_ADDRESS__)
// SA_RESETHAND has already put the default action back when this runs, so the raised signal ends
// the process and its exit status still shows the signal.
extern "C" void onCrash(int signal)
{
    static const char prefix[] = "\nmutation input crashed: ";
    if (write(STDERR_FILENO, prefix, sizeof prefix - 1) >= 0) {
        writeCurrentInput();
    }
    std::raise(signal);
}
#endif

// The sanitizers (or, without them, the crash signals) name the input they
// stopped on; the watchdog's alarm names an input that runs too long.
void installNotes()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    std::signal(SIGALRM, onHang);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback([] {
        static const char prefix[] = "\nmutation input that failed: ";
        if (write(STDERR_FILENO, prefix, sizeof prefix - 1) >= 0) {
            writeCurrentInput();
        }
    });
#else
    // A stack overflow leaves no stack to report on: the note runs on a stack of its own.
    static std::vector<char> noteStack(std::size_t{1} << 16);
    stack_t alternate{};
    // The stack is static because the kernel goes on using this memory after the function returns.
    alternate.ss_sp = noteStack.data();
    alternate.ss_size = noteStack.size();
    // An alternate stack holds for the calling thread alone, so a stack overflow is reported only
    // on the thread that built the first runner.
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
#endif
}

// Consecutive seeds start a little over 2^40 apart, so their runs share no mutator seed at
// practical counts. Seed 1 with index 2 gives 0x100000001B5; overflow just wraps.
std::uint64_t inputSeed(std::uint64_t seed, std::size_t index)
{
    return seed * 0x100000001B3ull + index;
}

} // namespace

MutationRunner::MutationRunner(std::string saveDirectory, unsigned hangSeconds)
    : _saveDirectory(std::move(saveDirectory)),
      _hangSeconds(hangSeconds)
{
    installNotes();
}

// Samples take turns: with three of them, index 7 damages sample 1. The target needs at least one
// sample, since the remainder by zero is undefined.
MutationTarget::Bytes MutationRunner::inputFor(const MutationTarget& target, std::uint64_t seed, std::size_t index)
{
    Mutator mutator(inputSeed(seed, index));
    return mutator.mutate(target.samples[index % target.samples.size()], target.vocabulary);
}

MutationRunner::Tally MutationRunner::run(const MutationTarget& target, std::size_t count, std::uint64_t seed)
{
    Tally tally;
    tally.target = target.name;
    const auto feed = [&](const std::string& inputName, const MutationTarget::Bytes& input) {
        // A long name is cut to fit the buffer, and the text stays terminated. This must precede
        // the alarm, or the note could name the previous input.
        std::snprintf(currentInput, sizeof currentInput, "%s (%zu bytes)\n", inputName.c_str(), input.size());
        // A limit of zero seconds arms nothing, which turns the watchdog off.
        alarm(_hangSeconds);
        const std::string problem = target.check(input);
        // Disarmed before the result is recorded, so saving a file does not count against the
        // input's time.
        alarm(0);
        ++tally.tried;
        if (!problem.empty()) {
            record(tally, target, inputName, input, problem);
        }
    };
    // Undamaged samples go first and count as tried too, so a run tries samples.size() + count
    // inputs.
    for (std::size_t i = 0; i < target.samples.size(); ++i) {
        feed(target.name + " sample " + std::to_string(i), target.samples[i]);
    }
    for (std::size_t index = 0; index < count; ++index) {
        feed(target.name + " seed " + std::to_string(seed) + " index " + std::to_string(index),
             inputFor(target, seed, index));
    }
    // Cleared so that a later crash is not blamed on the last input.
    currentInput[0] = '\0';
    return tally;
}

void MutationRunner::record(Tally& tally, const MutationTarget& target, const std::string& inputName,
                            const MutationTarget::Bytes& input, const std::string& problem) const
{
    ++tally.failed;
    if (tally.failures.size() >= kFailuresKept) {
        return;
    }
    std::string note = inputName + ": " + problem;
    if (!_saveDirectory.empty()) {
        // tried already includes this input, so the third input of map-file is saved as
        // map-file-3.bin.
        const std::string path = _saveDirectory + "/" + target.name + "-" + std::to_string(tally.tried) + ".bin";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        note += " (saved as " + path + ")";
    }
    tally.failures.push_back(note);
}
