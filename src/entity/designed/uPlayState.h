#pragma once

#include <cstdint>

// Where a show, or a media on a page, stands. The numbers are fixed: a state
// that has to leave the program as a number (a stored file, a message) is
// cast at that point and nowhere else.
enum class TPlayState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };
