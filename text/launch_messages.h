// Every text the UTF-8 launcher writes itself, in one place (plain ASCII:
// it writes for a UTF-8 terminal).
#pragma once

namespace msg {

// The viewer's program name: looked for beside the launcher, then on PATH.
inline constexpr char kViewerName[] = "tessellavoraquinth";
// printf format of the reason the viewer could not be started.
inline constexpr char kErrCannotStartFormat[] = "tessellavoraquinth-utf8: cannot start tessellavoraquinth: %s\n";
// printf format of the call that failed before the viewer could start.
inline constexpr char kErrSetupFormat[] = "tessellavoraquinth-utf8: %s: %s\n";

}  // namespace msg
