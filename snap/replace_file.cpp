#include "snap/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int kCleanUpSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Linux's own limit on the symbolic links of a path.
constexpr int kMaxLinks = 40;
// Bytes gathered before a write: libpng hands over a chunk's pieces one by one.
constexpr std::size_t kBufferBytes = 64 * 1024;

// The temporary file being written, for the signal handler; null when
// there is none.
const char* volatile pendingTemporary = nullptr;

void RemoveAndEnd(int signal) {
  if (const char* path = pendingTemporary) unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// "dir/" of "dir/name", "" of "name".
std::string Folder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The path open() would reach by following the symbolic links that path
// names (its last component's), existing or not. False with errno set.
bool FollowLinks(const std::string& path, std::string* target) {
  std::string p = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = p;
      return true;
    }
    if (links == kMaxLinks) {
      errno = ELOOP;
      return false;
    }
    char to[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), to, sizeof to);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) == sizeof to) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(to, static_cast<std::size_t>(n));
    p = !next.empty() && next[0] == '/' ? next : Folder(p) + next;
  }
}

// The permissions an ordinary new file gets: 0666 less the umask (mkstemp
// makes 0600).
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

HoldCleanUpSignals::HoldCleanUpSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kCleanUpSignals) sigaddset(&set, signal);
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

HoldCleanUpSignals::~HoldCleanUpSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Fail(int errnum) {
  error_ = std::strerror(errnum);
  return false;
}

bool OutputFile::Open(const std::string& path) {
  error_.clear();
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
  // A device, FIFO or socket: replacing it would take it away from
  // whatever else uses it.
  bool inPlace = exists && !S_ISREG(st.st_mode);
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  std::string target;
  if (!inPlace) {
    if (!FollowLinks(path, &target)) return Fail(errno);
    struct stat found;
    // A link whose file has no name to follow (a /proc link to a deleted
    // file) can only be written through.
    if (exists && (stat(target.c_str(), &found) != 0 || found.st_dev != st.st_dev ||
                   found.st_ino != st.st_ino)) {
      inPlace = true;
      flags |= O_TRUNC;
    }
  }
  buffer_.reserve(kBufferBytes);
  if (inPlace) {
    fd_ = open(path.c_str(), flags);
    if (fd_ < 0) return Fail(errno);
    ownsFd_ = true;
    return true;
  }

  // A short name, so that any name the target may have leaves room for it.
  std::string pattern = Folder(target) + ".tvq-XXXXXX";
  int saved = 0;
  {
    HoldCleanUpSignals hold;
    fd_ = mkstemp(&pattern[0]);
    saved = errno;
    if (fd_ >= 0) {
      temporary_ = pattern;
      pendingTemporary = temporary_.c_str();
    }
  }
  if (fd_ < 0) return Fail(saved);
  ownsFd_ = true;
  target_ = target;
  if (fchmod(fd_, NewFileMode()) != 0) {
    saved = errno;
    Abandon();
    return Fail(saved);
  }
  return true;
}

void OutputFile::OpenStandardOutput() {
  error_.clear();
  buffer_.reserve(kBufferBytes);
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
}

bool OutputFile::Write(const unsigned char* bytes, std::size_t size) {
  if (fd_ < 0) return Fail(EBADF);
  // As many bytes as the buffer holds (a whole file encoded in memory) go
  // out as they are, not through a copy.
  if (size >= kBufferBytes) return Flush() && WriteAll(bytes, size);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  return buffer_.size() < kBufferBytes || Flush();
}

bool OutputFile::Flush() {
  const bool ok = WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok;
}

bool OutputFile::WriteAll(const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd_, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::Commit() {
  if (fd_ < 0) return Fail(EBADF);
  bool ok = Flush();
  if (ok && !temporary_.empty() && fsync(fd_) != 0) ok = Fail(errno);
  if (ownsFd_ && close(fd_) != 0 && ok) ok = Fail(errno);
  fd_ = -1;
  if (ok && !temporary_.empty()) {
    HoldCleanUpSignals hold;
    if (rename(temporary_.c_str(), target_.c_str()) == 0) {
      pendingTemporary = nullptr;
      temporary_.clear();
    } else {
      ok = Fail(errno);
    }
  }
  Abandon();
  return ok;
}

void OutputFile::Abandon() {
  if (fd_ >= 0 && ownsFd_) close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  HoldCleanUpSignals hold;
  unlink(temporary_.c_str());
  pendingTemporary = nullptr;
  temporary_.clear();
}

void RemoveTemporaryFileOnSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kCleanUpSignals) {
    struct sigaction old;
    // nohup and a shell's background job ignore a signal on purpose.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}
