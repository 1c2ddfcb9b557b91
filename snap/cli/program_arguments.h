// The command line as UTF-8 words, the program's name first: argv itself
// on POSIX; on Windows the wide command line converted, since argv there
// is in the ANSI code page and loses what it cannot spell.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv);
