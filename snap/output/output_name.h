// The names of the command's outputs: where a name's ending begins, and
// the numbered names of a sequence made from it.
#pragma once

#include <string>

// Where the ending of path begins (its dot), or path.size() when it has none.
std::string::size_type EndingStart(const std::string& path);

// Frame index of a sequence: "out.png" -> "out-0007.png", "m.OBJ" ->
// "m-0007.OBJ", the number before the ending of any format; a name without
// an ending gets "-0007" appended.
std::string SequenceFrameName(const std::string& output, int index);
