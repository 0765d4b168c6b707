#pragma once
// The real program driven line by line through its console, for scripts that must read an
// answer (where a gem is on the screen) before they can write the next line. Each command is
// followed by a read of an absent store key, whose answer marks the end of what it printed.

#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunGame.h"

namespace orbit::testing {

class LiveConsole {
public:
    // Starts the program headless on a store in `dir`; `env` holds NAME=VALUE settings for it.
    explicit LiveConsole(const std::filesystem::path& dir, const std::vector<std::string>& env = {})
        : dir_(dir) {
        int in[2], out[2];
        // The program's input is a socket so that a write after it has gone fails instead of
        // raising SIGPIPE in the test.
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, in) != 0 || ::pipe(out) != 0) {
            ADD_FAILURE() << "no pipe for the program";
            return;
        }
        const std::string store = (dir / "settings.db").string();
        const std::string err = (dir / "err.txt").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[1], 0);
            ::dup2(out[1], 1);
            if (std::FILE* f = std::fopen(err.c_str(), "w"))
                ::dup2(::fileno(f), 2);
            ::close(in[0]);
            ::close(out[0]);
            for (const std::string& setting : env)
                ::putenv(const_cast<char*>(setting.c_str()));
            ::execl(ORBIT_EXECUTABLE, ORBIT_EXECUTABLE, "--headless", "--store", store.c_str(),
                    "--script", "-", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(in[1]);
        ::close(out[1]);
        to_ = in[0];
        from_ = ::fdopen(out[0], "r");
    }
    ~LiveConsole() { Finish(); }
    LiveConsole(const LiveConsole&) = delete;
    LiveConsole& operator=(const LiveConsole&) = delete;

    // Runs one command and returns the lines it printed; a command that fails ends the program,
    // which fails the test with the program's error output.
    std::vector<std::string> Run(const std::string& command) {
        std::vector<std::string> lines;
        if (!from_ || failed_)
            return lines;
        const std::string marker = "LiveConsoleSync" + std::to_string(++serial_);
        const std::string text = command + "\nstore get " + marker + "\n";
        if (::send(to_, text.data(), text.size(), MSG_NOSIGNAL) != ssize_t(text.size()))
            return Fail(command);
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, from_)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            if (line == marker + " = (absent)")
                return lines;
            lines.push_back(line);
        }
        return Fail(command);
    }
    // The value of a command that prints one "NAME = VALUE" line.
    std::string Value(const std::string& command) {
        const std::vector<std::string> lines = Run(command);
        if (lines.size() != 1 || lines[0].find(" = ") == std::string::npos) {
            ADD_FAILURE() << command << " printed " << lines.size() << " lines";
            return "";
        }
        return lines[0].substr(lines[0].find(" = ") + 3);
    }
    // Ends the program (its input closes) and returns its exit status.
    int Finish() {
        if (pid_ > 0) {
            ::close(to_);
            if (from_)
                std::fclose(from_);
            from_ = nullptr;
            int raw = 0;
            ::waitpid(pid_, &raw, 0);
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            pid_ = -1;
        }
        return status_;
    }

private:
    std::vector<std::string> Fail(const std::string& command) {
        failed_ = true;
        Finish();
        ADD_FAILURE() << "the program stopped at \"" << command << "\" (status " << status_
                      << "): " << ReadFile(dir_ / "err.txt");
        return {};
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int to_ = -1;
    std::FILE* from_ = nullptr;
    int serial_ = 0;
    int status_ = -1;
    bool failed_ = false;
};

}  // namespace orbit::testing

#endif  // __EMSCRIPTEN__
