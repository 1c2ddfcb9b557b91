/*
 * Lets the shell API split the wide command line; argv serves only when that fails.
 */
#include "snap/cli/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "snap/output/wide_text.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(Utf8FromWide(wide[i]));
  // One block holds the array and its strings, so it is freed once, after the last conversion.
  LocalFree(wide);
  return words;
}
