/*
 * Starts a program with its standard output piped back, reads the first number it prints as the
 * monotonic time of its first paint, then waits for it to end and takes its peak memory from the
 * child's resource usage. The run counts as good only if a number was read and the program exited
 * with status zero.
 */
#include "bench/child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {
// Same clock as the first-paint probe prints, so times from the two processes can be subtracted.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
}  // namespace

ChildRun RunToFirstPaint(const std::string& executable, const std::vector<std::string>& arguments)
{
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The toolkit's warnings would only break up the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const long long started = MonotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below would never see end of file if the
    // child exits without printing.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }

    FILE* output = fdopen(pipeEnds[0], "r");
    long long painted = 0;
    const bool reported = output != nullptr && std::fscanf(output, "%lld", &painted) == 1;
    if (output != nullptr)
        std::fclose(output);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Example: started at 1000000000 ns, painted at 1250000000 ns, gives 250 ms.
    run.msToFirstPaint = static_cast<double>(painted - started) / 1e6;
    run.peakResidentKb = usage.ru_maxrss;
    return run;
}
