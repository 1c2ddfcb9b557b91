# Sourced by the scripts that find the viewer's window: its title as
# text/messages.h gives it, as a pattern for `xdotool search --name`.
# Needs python3, which reads the title (scripts/program_text.py).
window_title_pattern() {
  local title
  title=$(python3 "$(dirname "${BASH_SOURCE[0]}")/program_text.py" kWindowTitle) || return 1
  printf '^%s$' "$(printf '%s' "$title" | sed 's/[][\.*^$]/\\&/g')"
}
