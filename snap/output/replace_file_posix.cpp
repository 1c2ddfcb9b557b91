// OutputFile and the clean-up signals on POSIX: mkstemp beside the target,
// fsync, rename; signals blocked while the temporary's name changes hands.
#include "snap/output/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// Every signal whose default action ends the program and that comes from
// outside, not from a fault of the thread that takes it; the real-time
// signals are added to these (CleanUpSignals). SIGPIPE is not among them:
// the console guard ignores it, so that a closed pipe is a write error.
constexpr int kSentSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGALRM,
                                SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
// A fault of the thread that takes it (a crash, an abort): it cannot wait,
// so it is never held back.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
// Linux's own limit on the symbolic links of a path.
constexpr int kMaxLinks = 40;

// The temporary file being written, for the signal handler; null when
// there is none.
const char* volatile pendingTemporary = nullptr;

bool IsFault(int signal) {
  for (int fault : kFaultSignals)
    if (signal == fault) return true;
  return false;
}

// The thread that opens and renames the temporary files (the program's
// first): a sent signal that another thread takes is handed to it, which
// holds it back while a temporary's name changes hands.
pid_t ownerThread = 0;

pid_t ThisThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

void RemoveAndEnd(int signal) {
  if (!IsFault(signal) && ThisThread() != ownerThread) {
    syscall(SYS_tgkill, getpid(), ownerThread, signal);
    return;
  }
  if (const char* path = pendingTemporary) unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

sigset_t CleanUpSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSentSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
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

// Holds the fault signals too, for the few steps between mkstemp's making
// the file and the handler's knowing of it: one sent from outside (kill
// -SEGV) would leave the file there. A real fault in those steps ends the
// program as it would without a handler.
class HoldFaultSignals {
 public:
  HoldFaultSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kFaultSignals) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~HoldFaultSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  HoldFaultSignals(const HoldFaultSignals&) = delete;
  HoldFaultSignals& operator=(const HoldFaultSignals&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

struct HoldCleanUpSignals::Saved {
  sigset_t mask;
};

HoldCleanUpSignals::HoldCleanUpSignals() : saved_(std::make_unique<Saved>()) {
  const sigset_t set = CleanUpSignals();
  pthread_sigmask(SIG_BLOCK, &set, &saved_->mask);
}

HoldCleanUpSignals::~HoldCleanUpSignals() { pthread_sigmask(SIG_SETMASK, &saved_->mask, nullptr); }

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
    // A file the user may not write is refused as the shell's ">" refuses
    // it, though its folder would let it be replaced; root may write any
    // (the kernel's own rule, which this asks).
    if (exists && !inPlace && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return Fail(errno);
  }
  buffer_.reserve(kBufferBytes);
  if (inPlace) {
    const int fd = open(path.c_str(), flags);
    if (fd < 0) return Fail(errno);
    file_ = fd;
    ownsFile_ = true;
    return true;
  }

  // A short name, so that any name the target may have leaves room for it.
  std::string pattern = Folder(target) + ".tvq-XXXXXX";
  int saved = 0;
  int fd = -1;
  {
    HoldCleanUpSignals hold;
    HoldFaultSignals holdFaults;
    fd = mkstemp(&pattern[0]);
    saved = errno;
    if (fd >= 0) {
      temporary_ = pattern;
      pendingTemporary = temporary_.c_str();
    }
  }
  if (fd < 0) return Fail(saved);
  file_ = fd;
  ownsFile_ = true;
  target_ = target;
  // A file replaced keeps its permissions, as one the shell rewrites does:
  // a private file stays private.
  if (fchmod(fd, exists ? (st.st_mode & 0777) : NewFileMode()) != 0) {
    saved = errno;
    Abandon();
    return Fail(saved);
  }
  return true;
}

void OutputFile::OpenStandardOutput() {
  error_.clear();
  buffer_.reserve(kBufferBytes);
  file_ = STDOUT_FILENO;
  ownsFile_ = false;
}

bool OutputFile::WriteAll(const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(static_cast<int>(file_), bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::Commit() {
  if (file_ < 0) return Fail(EBADF);
  const int fd = static_cast<int>(file_);
  bool ok = Flush();
  if (ok && !temporary_.empty() && fsync(fd) != 0) ok = Fail(errno);
  if (ownsFile_ && close(fd) != 0 && ok) ok = Fail(errno);
  file_ = -1;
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
  if (file_ >= 0 && ownsFile_) close(static_cast<int>(file_));
  file_ = -1;
  if (temporary_.empty()) return;
  HoldCleanUpSignals hold;
  unlink(temporary_.c_str());
  pendingTemporary = nullptr;
  temporary_.clear();
}

void RemoveTemporaryFileOnSignals() {
  ownerThread = ThisThread();
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAndEnd;
  // One handler at a time: a sent signal waits while a fault's handler runs.
  action.sa_mask = CleanUpSignals();
  action.sa_flags = SA_RESTART;
  auto take = [&action](int signal) {
    struct sigaction old;
    // nohup and a shell's background job ignore a signal on purpose.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
  };
  const sigset_t sent = CleanUpSignals();
  for (int signal = 1; signal <= SIGRTMAX; ++signal)
    if (sigismember(&sent, signal) == 1 || IsFault(signal)) take(signal);
  // A file size limit makes a write fail (EFBIG), a write error as any other,
  // instead of ending the program with the temporary file left.
  std::signal(SIGXFSZ, SIG_IGN);
}
