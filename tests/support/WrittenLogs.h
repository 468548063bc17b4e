#pragma once
// The program's logs are written by the log writer's thread: a test reads one once
// what was queued before has been written.

#include "platform/LogWriter.h"

#include <chrono>

inline void AwaitWrittenLogs() { skerra::LogWriter::Shared().Drain(std::chrono::seconds(5)); }
