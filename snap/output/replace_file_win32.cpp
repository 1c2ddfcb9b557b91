// OutputFile and the clean-up events on Windows: a temporary file beside
// the target, FlushFileBuffers, then MoveFileExW over the target. Paths are
// UTF-8 in the program and UTF-16 in every Win32 call. The console's
// control handler runs on a thread of its own, so holding the clean-up is
// a lock that the handler takes too.
#include "snap/output/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <random>

#include "snap/output/wide_text.h"

namespace {

// The longest name a folder holds, in UTF-16 units (NTFS, FAT's long names).
constexpr std::size_t kMaxName = 255;
// Names tried before giving up, as mkstemp does.
constexpr int kTemporaryTries = 100;
// WriteFile takes a DWORD: larger writes go in pieces.
constexpr std::size_t kMaxWrite = 1u << 30;

std::recursive_mutex& CleanUpLock() {
  static std::recursive_mutex lock;
  return lock;
}

// The temporary file being written, for the control handler; empty when
// there is none. Changed under CleanUpLock.
std::wstring pendingTemporary;

BOOL WINAPI RemoveAndEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  // Kept: no temporary file may appear before the end.
  CleanUpLock().lock();
  if (!pendingTemporary.empty()) DeleteFileW(pendingTemporary.c_str());
  // Ended at once, as a signal's default action ends a POSIX process: the
  // orderly exit of the default handler first stops the other threads and
  // then waits in the libraries' detach routines for what they held (the
  // GL driver's threads, under Wine), for ever.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return TRUE;
}

// The errno that says as strerror what Windows' error code says.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

HANDLE HandleOf(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

std::intptr_t FileOf(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// "dir\" of "dir\name" (either slash, or a drive's colon), "" of "name".
std::wstring Folder(const std::wstring& path) {
  const std::wstring::size_type end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? L"" : path.substr(0, end + 1);
}

// The path of the file handle is open on, its links followed: the file
// that is replaced, in its own folder, so that a link stays a link.
bool FinalPath(HANDLE handle, std::wstring* path) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(handle, &buffer[0], static_cast<DWORD>(buffer.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return false;
    if (n < buffer.size()) {
      buffer.resize(n);
      *path = buffer;
      return true;
    }
    buffer.resize(n);  // n counts the terminating zero then
  }
}

// path as Win32 calls take it past MAX_PATH characters: whole, with the
// \\?\ prefix that lifts the limit. A shorter path, or one naming a
// device (\\.\), stays as it is.
std::wstring LongPathForm(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
  if (written == 0 || written >= n) return path;
  full.resize(written);
  if (full.size() < MAX_PATH) return path;
  const bool share = full.compare(0, 2, L"\\\\") == 0;
  if (share && full.size() > 2 && (full[2] == L'?' || full[2] == L'.')) return path;  // already whole
  // A share: \\server\name is \\?\UNC\server\name.
  if (share) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// Six letters or digits, as mkstemp's.
std::wstring RandomSuffix() {
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kLetters)) - 2);
  std::wstring suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

// A name in path longer than a folder holds: Windows would call it not
// found, POSIX "File name too long".
bool NameTooLong(const std::wstring& path) {
  std::size_t length = 0;
  for (const wchar_t c : path) {
    length = c == L'\\' || c == L'/' ? 0 : length + 1;
    if (length > kMaxName) return true;
  }
  return false;
}

// Why path's folder cannot be reached, as POSIX tells it: a file that
// stands where a folder should is "Not a directory".
int PathNotFound(const std::wstring& path) {
  std::wstring folder = Folder(path);
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
  const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  return isFile ? ENOTDIR : ENOENT;
}

}  // namespace

struct HoldCleanUpSignals::Saved {};

HoldCleanUpSignals::HoldCleanUpSignals() { CleanUpLock().lock(); }

HoldCleanUpSignals::~HoldCleanUpSignals() { CleanUpLock().unlock(); }

bool OutputFile::Open(const std::string& path) {
  error_.clear();
  std::wstring wide;
  if (!WideFromUtf8(path, &wide)) return Fail(EILSEQ);
  if (wide.empty()) return Fail(ENOENT);
  if (NameTooLong(wide)) return Fail(ENAMETOOLONG);
  wide = LongPathForm(wide);
  buffer_.reserve(kBufferBytes);

  // What stands at the path, opened for writing as it is: a device (NUL,
  // CON) or a pipe is written in place, and opened only once, since a
  // pipe's server may take one client alone.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE existing = CreateFileW(wide.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD openError = existing == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (existing != INVALID_HANDLE_VALUE && GetFileType(existing) != FILE_TYPE_DISK) {
    file_ = FileOf(existing);
    ownsFile_ = true;
    return true;
  }
  if (openError == ERROR_PATH_NOT_FOUND) return Fail(PathNotFound(wide));
  if (existing == INVALID_HANDLE_VALUE && openError != ERROR_FILE_NOT_FOUND) {
    // Not writable as it is (a read-only file, a folder, one in use): asked
    // again for what it is only.
    existing = CreateFileW(wide.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing == INVALID_HANDLE_VALUE) return Fail(ErrnoOf(openError));
    BY_HANDLE_FILE_INFORMATION info;
    const bool isFolder =
        GetFileInformationByHandle(existing, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (isFolder || GetFileType(existing) != FILE_TYPE_DISK) {
      CloseHandle(existing);
      return Fail(isFolder ? EISDIR : ErrnoOf(openError));
    }
  }
  std::wstring target = wide;
  if (existing != INVALID_HANDLE_VALUE) {
    const bool found = FinalPath(existing, &target);
    const DWORD error = GetLastError();
    CloseHandle(existing);
    // Wine finds no path longer than MAX_PATH this way (ERROR_MORE_DATA
    // however large the buffer): the path as given is replaced then.
    if (!found && error != ERROR_MORE_DATA) return Fail(ErrnoOf(error));
    if (!found) target = wide;
  }

  const std::wstring folder = Folder(target);
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;
  for (int i = 0; i < kTemporaryTries && handle == INVALID_HANDLE_VALUE; ++i) {
    // A short name, so that any name the target may have leaves room for it.
    const std::wstring name = folder + L".tvq-" + RandomSuffix();
    HoldCleanUpSignals hold;
    // Shared for deleting: the control handler removes it while it is open.
    handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) {
      pendingTemporary = name;
      temporary_ = Utf8FromWide(name);
    } else if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  if (handle == INVALID_HANDLE_VALUE) return Fail(ErrnoOf(error));
  file_ = FileOf(handle);
  ownsFile_ = true;
  target_ = Utf8FromWide(target);
  return true;
}

void OutputFile::OpenStandardOutput() {
  error_.clear();
  buffer_.reserve(kBufferBytes);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  file_ = out ? FileOf(out) : -1;
  ownsFile_ = false;
}

bool OutputFile::WriteAll(const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const DWORD piece = static_cast<DWORD>(std::min(size - done, kMaxWrite));
    DWORD n = 0;
    if (!WriteFile(HandleOf(file_), bytes + done, piece, &n, nullptr)) return Fail(ErrnoOf(GetLastError()));
    done += n;
  }
  return true;
}

bool OutputFile::Commit() {
  if (file_ == -1) return Fail(EBADF);
  const HANDLE handle = HandleOf(file_);
  bool ok = Flush();
  if (ok && !temporary_.empty() && !FlushFileBuffers(handle)) ok = Fail(ErrnoOf(GetLastError()));
  if (ownsFile_ && !CloseHandle(handle) && ok) ok = Fail(ErrnoOf(GetLastError()));
  file_ = -1;
  if (ok && !temporary_.empty()) {
    std::wstring from, to;
    WideFromUtf8(temporary_, &from);
    WideFromUtf8(target_, &to);
    HoldCleanUpSignals hold;
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      pendingTemporary.clear();
      temporary_.clear();
    } else {
      ok = Fail(ErrnoOf(GetLastError()));
    }
  }
  Abandon();
  return ok;
}

void OutputFile::Abandon() {
  if (file_ != -1 && ownsFile_) CloseHandle(HandleOf(file_));
  file_ = -1;
  if (temporary_.empty()) return;
  std::wstring name;
  WideFromUtf8(temporary_, &name);
  HoldCleanUpSignals hold;
  DeleteFileW(name.c_str());
  pendingTemporary.clear();
  temporary_.clear();
}

void RemoveTemporaryFileOnSignals() { SetConsoleCtrlHandler(RemoveAndEnd, TRUE); }
