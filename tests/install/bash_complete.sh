#!/usr/bin/env bash
# Prints what the bash completion offers for command lines, as
# zsh_complete.zsh does for zsh: for each line of standard input (the words
# of a command line, the last one being completed; a trailing space gives
# an empty last word), the replies of the completion function, one a line,
# then a line "--END--". Each line is completed in WORK_FOLDER.
#
# Usage: bash_complete.sh COMPLETION_FILE WORK_FOLDER <lines
set -uo pipefail

# shellcheck source=/dev/null
source "$1" || exit 2
cd "$2" || exit 2
while IFS= read -r line; do
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _velkoran_cli 2>/dev/null
  [ ${#COMPREPLY[@]} -gt 0 ] && printf '%s\n' "${COMPREPLY[@]}"
  echo --END--
done
