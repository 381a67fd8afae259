#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/TempDataDir.h"

/// Runs the built `holdout` as a player's shell would, in a folder of its own: standard output and
/// error land in the files "out" and "err" of that folder.
class ProgramRun {
public:
    /// Runs `holdout <arguments>` and returns its exit status (-1 when a signal ended it). A run
    /// that outlasts `timeoutSeconds` (when given) is stopped and counts as a hang: status 124.
    int Run(const std::string& arguments, int timeoutSeconds = 0) {
        const std::string guard = timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : "";
        const std::string command = guard + std::string(HOLDOUT_BINARY) + " " + arguments + " >" +
                                    (dir.path() / "out").string() + " 2>" + (dir.path() / "err").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The whole text of a file in the run's folder ("out", "err", or one the test wrote).
    std::string Read(const char* name) const {
        std::ifstream in(dir.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDataDir dir;
};
