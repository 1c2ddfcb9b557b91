# Bash completion of tessellavoraquinth-snap. The program lists its options
# and what each takes (--list-options), so they are always those of the
# program being completed. An option's value gets nothing offered, the
# EXPRESSION nothing, the OUTPUT file names.
_tessellavoraquinth_snap() {
  local cur=${COMP_WORDS[COMP_CWORD]} long short value
  local options=() valued=" "
  while read -r long short value; do
    options+=("$long")
    [ "$short" != - ] && options+=("$short")
    if [ "$value" != none ]; then
      valued+="$long "
      [ "$short" != - ] && valued+="$short "
    fi
  done < <("${COMP_WORDS[0]}" --list-options 2>/dev/null)

  # The words before this one: operands, options and options' values, as
  # the program's getopt_long reads them.
  local i word operands=0 ended= pending=
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [ -n "$pending" ]; then
      pending=
    elif [ -n "$ended" ] || [[ $word != -?* ]]; then
      operands=$((operands + 1))
    elif [ "$word" = -- ]; then
      ended=1
    elif [[ $word == --*=* ]]; then
      :
    elif [[ $word == --* ]]; then
      _tessellavoraquinth_snap_valued "$word" && pending=1
    else
      # A cluster of letters: a letter that takes a value takes the rest
      # of the word, or the next word when it is the last.
      local k
      for ((k = 1; k < ${#word}; k++)); do
        if [[ $valued == *" -${word:k:1} "* ]]; then
          ((k == ${#word} - 1)) && pending=1
          break
        fi
      done
    fi
  done

  COMPREPLY=()
  [ -n "$pending" ] && return
  if [ -z "$ended" ] && [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
  elif ((operands == 1)); then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

# Whether a long option, or the one option it abbreviates (as getopt_long
# takes "--fr" for "--frames"), takes a value; uses _tessellavoraquinth_snap's
# options and valued.
_tessellavoraquinth_snap_valued() {
  local option match= count=0
  for option in "${options[@]}"; do
    if [ "$option" = "$1" ]; then
      match=$option count=1
      break
    fi
    [[ $option == "$1"* ]] && match=$option count=$((count + 1))
  done
  ((count == 1)) && [[ $valued == *" $match "* ]]
}
complete -F _tessellavoraquinth_snap tessellavoraquinth-snap
