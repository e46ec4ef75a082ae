// A run of programs with every file they write held to a size: a disk that
// fills up or a printer that fails part way, for the process and its children.
#pragma once
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "tests/support/machine.h"

template <class Run>
RunResult under_file_cap(rlim_t limit, Run run) {
    rlimit was{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit cap = was;
    cap.rlim_cur = limit;
    void (*old)(int) = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    RunResult r = run();
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, old);
    return r;
}
