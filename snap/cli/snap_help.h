// What the picture command says about itself: its help, and its options
// listed for the bash completion.
#pragma once

#include <cstddef>
#include <string>

// The widest line of the help.
inline constexpr std::size_t kSnapHelpWidth = 79;

// The help text, laid out within kSnapHelpWidth columns, its numbers taken
// from the program's own values and its formats from the format table.
std::string SnapHelp();

// --list-options: a line for each option the help names, its long form, its
// short one or "-", and what its value is (OptionValueWord), blank-separated:
// "--time -t number", "--spin - number", "--perspective - none".
std::string SnapOptionListing();
