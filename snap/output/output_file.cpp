/*
 * Sends output to standard output or to a file at a path, and turns an OutputFile's failure into a
 * WriteError.
 */
#include "snap/output/output_file.h"

#include "snap/cli/snap_options.h"
#include "text/snap_messages.h"

std::string OutputName(const std::string& path) {
  return IsStandardOutput(path) ? msg::kSnapStandardOutput : path;
}

bool OpenOutput(const std::string& path, OutputFile* file, WriteError* error) {
  if (IsStandardOutput(path)) {
    file->OpenStandardOutput();
    return true;
  }
  if (file->Open(path)) return true;
  *error = {path, file->error()};
  return false;
}

bool WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes,
                     WriteError* error) {
  OutputFile file;
  if (!OpenOutput(path, &file, error)) return false;
  // When either step fails, the file's destructor abandons what is left, so a regular target keeps
  // its old contents.
  if (file.Write(bytes.data(), bytes.size()) && file.Commit()) return true;
  *error = {OutputName(path), file.error()};
  return false;
}
