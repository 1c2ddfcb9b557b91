# Sourced by the scripts that find the viewer's window: its title as
# text/messages.h gives it, as a pattern for `xdotool search --name`.
# Run from the project's root.
window_title_pattern() {
  local title
  title=$(sed -n 's/^inline constexpr char kWindowTitle\[\] = "\(.*\)";$/\1/p' text/messages.h)
  [ -n "$title" ] || { echo "no kWindowTitle in text/messages.h" >&2; return 1; }
  printf '^%s$' "$(printf '%s' "$title" | sed 's/[][\.*^$]/\\&/g')"
}
