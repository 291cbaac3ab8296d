#pragma once

#include "app/CommandLine.h"

// The program from entry to exit: the start-up sequence, the main loop and the orderly end. Answers the process
// exit code: 0 after an orderly end, 1 after a fatal error, 3 when --max-ticks stopped the run.
int RunGame(const TOptions& options);
