// The program's operator new replaced by one that counts, so that a test
// can show a stretch of code allocates nothing.
#pragma once

#include <cstddef>

// How many times operator new has been called since the program started.
std::size_t AllocationCount();
