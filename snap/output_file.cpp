/*
 * Hands the bytes to ReplaceFile; error is set, with path and reason, only on failure.
 */
#include "snap/output_file.h"

#include "snap/replace_file.h"

bool WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes,
                     WriteError* error) {
  std::string reason;
  if (ReplaceFile(path, bytes, &reason)) return true;
  *error = {path, reason};
  return false;
}
