#pragma once

// A program run from a test as a process of its own, talked to line by line
// through its standard input and output, signalled and waited for.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // How the process ended.
    struct Ending {
        bool exited = false;
        int status = -1; // the exit status, or the signal that ended it
    };

    // Starts program with its arguments (argv[0] is the program); extra
    // environment entries are NAME=VALUE. Its standard error is the test's.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {})
    {
        int toChild[2];
        int fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            for (const std::string& entry : environment) {
                putenv(const_cast<char*>(entry.c_str()));
            }
            std::vector<char*> arguments;
            for (const std::string& argument : argv) {
                arguments.push_back(const_cast<char*>(argument.c_str()));
            }
            arguments.push_back(nullptr);
            execv(arguments[0], arguments.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        _input = fdopen(toChild[1], "w");
        _output = fdopen(fromChild[0], "r");
    }

    ~ChildProcess()
    {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
        }
        finish();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return _pid; }

    void writeLine(const std::string& line)
    {
        std::fprintf(_input, "%s\n", line.c_str());
        std::fflush(_input);
    }

    // The next line it printed, without its line feed; "(no answer)" at its end.
    std::string readLine()
    {
        std::string line;
        for (int c = std::fgetc(_output); c != EOF && c != '\n'; c = std::fgetc(_output)) {
            line += static_cast<char>(c);
        }
        return line.empty() && std::feof(_output) ? "(no answer)" : line;
    }

    // Closes its standard output: its next write finds no reader.
    void closeOutput()
    {
        if (_output != nullptr) {
            std::fclose(_output);
            _output = nullptr;
        }
    }

    // Ends its input and waits for it to end.
    Ending finish()
    {
        Ending ending;
        if (_input != nullptr) {
            std::fclose(_input);
            _input = nullptr;
        }
        closeOutput();
        if (_pid <= 0) {
            return ending;
        }
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        ending.exited = WIFEXITED(status);
        ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        return ending;
    }

private:
    pid_t _pid = 0;
    FILE* _input = nullptr;
    FILE* _output = nullptr;
};

} // namespace testsupport
