#include "launch/viewer_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/launch_messages.h"

namespace viewer_process {
namespace {

constexpr int kForwarded[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_viewer = 0;
volatile sig_atomic_t g_finishTimeIsUp = 0;

void Forward(int sig) {
  const int saved = errno;
  if (g_viewer > 0) kill(g_viewer, sig);
  errno = saved;
}

void OnViewerEnded(int) {
  const int saved = errno;
  alarm(kFinishSeconds);
  errno = saved;
}

void OnFinishTimeUp(int) { g_finishTimeIsUp = 1; }

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, msg::kErrSetupFormat, what, std::strerror(errno));
  std::exit(1);
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  if (sigaction(sig, &action, nullptr) != 0) Fail("sigaction");
}

bool Ignored(int sig) {
  struct sigaction action = {};
  sigaction(sig, nullptr, &action);
  return action.sa_handler == SIG_IGN;
}

// Where the viewer is when it was installed with the launcher.
std::string ViewerBesideThisProgram() {
  std::vector<char> path(4096);
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  std::string self(path.data(), static_cast<size_t>(n));
  return self.substr(0, self.rfind('/') + 1) + msg::kViewerName;
}

// A descriptor above standard error, so that the pipe never takes the
// place of one the launcher was started without.
int AboveStandardError(int fd) {
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) Fail("fcntl");
  close(fd);
  return moved;
}

struct Pipe {
  int read, write;
};

Pipe MakePipe() {
  int ends[2];
  if (pipe(ends) != 0) Fail("pipe");
  return {AboveStandardError(ends[0]), AboveStandardError(ends[1])};
}

[[noreturn]] void RunViewer(const std::string& beside, char* const* argv, int output,
                            int errors) {
  if (dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(126);
  if (!beside.empty()) execv(beside.c_str(), argv);
  if (beside.empty() || errno == ENOENT) execvp(msg::kViewerName, argv);
  const int reason = errno;
  std::fprintf(stderr, msg::kErrCannotStartFormat, std::strerror(reason));
  _exit(reason == ENOENT ? 127 : 126);
}

}  // namespace

Viewer Start(char* const* args) {
  std::vector<char*> argv;
  // The name the viewer is known by, as a menu or a shell starts it.
  argv.push_back(const_cast<char*>(msg::kViewerName));
  for (char* const* a = args; *a; ++a) argv.push_back(*a);
  argv.push_back(nullptr);
  const std::string beside = ViewerBesideThisProgram();

  const Pipe output = MakePipe();
  const Pipe errors = MakePipe();

  // Held back until the handlers know the viewer: a signal in between
  // would end the launcher and leave the viewer without its reader.
  sigset_t held, before;
  sigemptyset(&held);
  for (int sig : kForwarded) sigaddset(&held, sig);
  sigaddset(&held, SIGCHLD);
  sigprocmask(SIG_BLOCK, &held, &before);

  const pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    // The viewer starts with the signal mask and dispositions the launcher
    // was given.
    sigprocmask(SIG_SETMASK, &before, nullptr);
    RunViewer(beside, argv.data(), output.write, errors.write);
  }
  close(output.write);
  close(errors.write);

  g_viewer = pid;
  for (int sig : kForwarded) {
    if (!Ignored(sig)) Handle(sig, Forward, SA_RESTART);
  }
  Handle(SIGCHLD, OnViewerEnded, SA_RESTART | SA_NOCLDSTOP);
  // No SA_RESTART: a write blocked on a stopped terminal returns.
  Handle(SIGALRM, OnFinishTimeUp, 0);
  // A reader that goes away ends the writing, not the launcher.
  std::signal(SIGPIPE, SIG_IGN);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return {pid, output.read, errors.read};
}

bool FinishTimeIsUp() { return g_finishTimeIsUp != 0; }

int Wait(pid_t pid) {
  // Waited for without reaping, so the id still names the viewer (a
  // zombie) when a signal comes meanwhile and is passed on.
  siginfo_t info = {};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) Fail("waitid");
  }
  sigset_t forwarded;
  sigemptyset(&forwarded);
  for (int sig : kForwarded) sigaddset(&forwarded, sig);
  sigprocmask(SIG_BLOCK, &forwarded, nullptr);
  g_viewer = 0;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Fail("waitpid");
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace viewer_process
