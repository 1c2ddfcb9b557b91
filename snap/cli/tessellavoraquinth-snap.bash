# Bash completion of tessellavoraquinth-snap: its options as its own --help
# lists them (so always those of the program being completed), nothing
# after an option that takes a value, file names elsewhere.
_tessellavoraquinth_snap() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local line options=() valued=" "
  # The help's option lines: "  -t, --time T   ..." or "      --spin DEG   ...".
  local label='^  (-([a-zA-Z]), )? *--([a-z][a-z0-9-]*)( [A-Za-z]+)?( |$)'
  while IFS= read -r line; do
    [[ $line =~ $label ]] || continue
    [ -n "${BASH_REMATCH[2]}" ] && options+=("-${BASH_REMATCH[2]}")
    options+=("--${BASH_REMATCH[3]}")
    if [ -n "${BASH_REMATCH[4]}" ]; then
      [ -n "${BASH_REMATCH[2]}" ] && valued+="-${BASH_REMATCH[2]} "
      valued+="--${BASH_REMATCH[3]} "
    fi
  done < <("${COMP_WORDS[0]}" --help 2>/dev/null)

  COMPREPLY=()
  if [[ $valued == *" $prev "* ]]; then
    compopt +o default 2>/dev/null
    return
  fi
  if [[ $cur == -* ]]; then
    compopt +o default 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
  fi
}
complete -o default -F _tessellavoraquinth_snap tessellavoraquinth-snap
