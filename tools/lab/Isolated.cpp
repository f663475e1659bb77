/*
 * Forks a child for each job, passes answers back through files named by job number in a temporary
 * folder, and gathers them once no child is left.
 */
#include "lab/Isolated.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

std::vector<std::optional<std::string>> runIsolated(size_t jobCount, int atOnce,
                                                    const std::function<std::string(size_t)>& work) {
    const Files::TemporaryFolder folder;
    const auto answerFile = [&](size_t job) { return folder.path() / std::to_string(job); };

    // Text still buffered at the fork would be copied into each child and could be printed twice.
    std::fflush(nullptr);
    int running = 0;
    for (size_t job = 0; job < jobCount; ++job) {
        if (running == atOnce) running -= wait(nullptr) > 0;
        const pid_t child = fork();
        // _exit skips destructors and exit handlers, so the child does not clean up the folder
        // that it shares with its parent.
        if (child == 0) _exit(guarded([&] { Files::write(answerFile(job), work(job)); }) ? 0 : 1);
        running += child > 0;
    }
    while (wait(nullptr) > 0) continue;

    std::vector<std::optional<std::string>> answers;
    for (size_t job = 0; job < jobCount; ++job) answers.push_back(Files::read(answerFile(job)));
    return answers;
}
