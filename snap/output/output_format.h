// Which kind of file the picture command writes, read from the output's name.
#pragma once

#include <string>

// Pictures (PNG, GIF, WebP) are drawn through OpenGL; meshes (OBJ, PLY,
// STL) are the evaluated surface itself, made without it.
enum class OutputFormat { kPng, kGif, kWebp, kObj, kPly, kStl };

// The ending after the last dot of the name's last part (a leading dot, as
// in ".hidden", starts no ending), in any case: png, gif, webp, obj, ply or
// stl; a name without an ending is PNG, as it always was. False for any
// other ending: the command writes no PNG bytes under a name that promises
// something else.
bool OutputFormatOf(const std::string& path, OutputFormat* format);

// "png", "gif", "webp", "obj", "ply", "stl": the ending that names the format.
const char* OutputFormatEnding(OutputFormat format);

// OBJ, PLY or STL: the surface as a mesh file, not a picture.
bool IsMeshFormat(OutputFormat format);
