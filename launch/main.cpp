// tessellavoraquinth-utf8: runs the viewer and passes its console lines on
// as UTF-8 the moment they come, for terminals that cannot show the
// Shift-JIS the viewer writes.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "launch/shift_jis_to_utf8.h"
#include "launch/viewer_process.h"

namespace {

// False once fd takes no more: its reader went away, or the viewer ended
// and its output's time is up.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR && !viewer_process::FinishTimeIsUp()) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// One of the viewer's streams and where it goes. Standard output is
// converted; standard error passes byte for byte, as the viewer writes only
// ASCII there and the names the user gave it (a display, its own path),
// which are in the user's encoding already.
struct Stream {
  pollfd* from;
  int to;
  ShiftJisToUtf8* converter;  // nullptr: as it is

  // Passes on what the pipe has; when the pipe ends or nothing more can be
  // written it is closed, so the viewer finds its reader gone, as it would
  // find a console's.
  void PassOn() {
    char piece[65536];
    const ssize_t n = read(from->fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) return;
    bool open = n > 0;
    if (open) {
      const std::string_view bytes(piece, static_cast<size_t>(n));
      open = WriteAll(to, converter ? converter->Convert(bytes) : std::string(bytes));
    } else if (converter) {
      WriteAll(to, converter->Finish());
    }
    if (!open) {
      close(from->fd);
      from->fd = -1;
    }
  }
};

}  // namespace

int main(int, char** argv) {
  ShiftJisToUtf8 converter;
  const viewer_process::Viewer viewer = viewer_process::Start(argv + 1);

  pollfd pipes[2] = {{viewer.output, POLLIN, 0}, {viewer.errors, POLLIN, 0}};
  Stream output{&pipes[0], STDOUT_FILENO, &converter};
  Stream errors{&pipes[1], STDERR_FILENO, nullptr};
  while ((pipes[0].fd >= 0 || pipes[1].fd >= 0) && !viewer_process::FinishTimeIsUp()) {
    if (poll(pipes, 2, -1) < 0) continue;  // EINTR: a signal passed on
    // The viewer writes its last console lines before its error line, so
    // standard error waits until standard output has nothing more.
    if (pipes[0].revents) {
      output.PassOn();
    } else if (pipes[1].revents) {
      errors.PassOn();
    }
  }
  return viewer_process::Wait(viewer.pid);
}
