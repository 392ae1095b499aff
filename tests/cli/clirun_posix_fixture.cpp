/*
 * Starts a program with posix_spawn in an environment rebuilt from the test's own and collects its
 * output and exit code. runCli passes an empty home folder to childEnvironment, drains both pipes
 * until they close or the time limit passes, and then reaps the child. copyProgram, writeFile and
 * readFile prepare and inspect the files that such a run works on. A program that cannot start or
 * does not end in time is recorded as a test failure, and the caller still gets a RunResult.
 */
#include "clirun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velkoran::clitest {
namespace {

// A run that takes longer than this has hung; it is killed and fails.
constexpr auto RunTimeLimit = std::chrono::seconds(60);

// The order of the steps decides who wins: inherited variables first, then the removals and the
// fixed values, and the test's own changes last, so a test can still set HOME or LC_ALL.
std::vector<std::string> childEnvironment(const Environment& changes, const std::string& home) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Splitting at the first equals sign keeps later ones in the value: "A=b=c" gives the name
        // "A" and the value "b=c".
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // LC_ALL and LANGUAGE have to go as well, because either could override the LC_MESSAGES set
    // below.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "APPDATA", "UQM_CONFIG_DIR",
                             "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LC_ALL", "LANGUAGE"})
        variables.erase(name);
    // The system's error texts ("No such file or directory") come in the
    // language of the messages locale; the expected texts are the C ones.
    variables["LC_MESSAGES"] = std::string(1, 'C');
    variables["HOME"] = home;
    for (const auto& [name, value] : changes) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    return entries;
}

} // namespace

RunResult runCli(const std::vector<std::string>& arguments, const Environment& environment,
                 const std::string& program, const std::string& stdoutFile, const std::string& stdinFile) {
    // An empty home of the run's own, so no detection ever finds the real
    // user's game folders, unless the test sets HOME itself.
    const ScratchFolder home("velkoran-cli-home-");
    const std::vector<std::string> variables = childEnvironment(environment, home.path());

    // posix_spawn takes arrays of mutable char pointers that end in a null pointer. They point
    // into the copies, so the copies must not grow or be destroyed before the spawn.
    std::vector<char*> argv;
    std::string programCopy = program;
    argv.push_back(programCopy.data());
    std::vector<std::string> argumentCopies = arguments;
    for (std::string& argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variableCopies = variables;
    std::vector<char*> envp;
    for (std::string& variable : variableCopies)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // With O_CLOEXEC the pipe ends themselves close when the child's program starts; the
    // duplicates made below as descriptors 1 and 2 do not inherit the flag and stay open.
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(),
                                     O_RDONLY, 0);
    // An output file is opened without O_CREAT or O_TRUNC, so it must exist already and keeps its
    // old length. The output pipe is then left unused, and result.out stays empty.
    if (stdoutFile.empty())
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned)
    // below. It does not search PATH.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent has to drop its write ends now that the child holds its own. While one is open
    // here, read never reports the end of the output, and the loop below would run into the time
    // limit.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return {};
    }

    // Both pipes are drained together, so a child that fills one of them
    // never blocks while the other is being read.
    RunResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    bool killed = false;
    const auto deadline = std::chrono::steady_clock::now() + RunTimeLimit;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN, and the read that follows then
            // returns 0 and retires it. The descriptor becomes -1, which poll skips.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            ::close(fd.fd);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (killed)
        ADD_FAILURE() << program << " did not end within the time limit";
    // A child ended by a signal, the SIGKILL above included, has no exit status and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string copyProgram(const ScratchFolder& folder, const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    const std::string program = folder / "velkoran-cli";
    fs::copy_file(VELKORAN_CLI, program, fs::copy_options::overwrite_existing);
    fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    // No overwrite option is given here, unlike for the program, so a data file that already
    // exists in `folder` makes the copy throw.
    for (const char* part : {"ships", "pics"})
        fs::copy(dataFolder / part, folder / part, fs::copy_options::recursive);
    return program;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as the empty string, just like an empty file.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace velkoran::clitest
