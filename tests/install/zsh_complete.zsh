#!/usr/bin/env zsh
# Prints what zsh's own completion offers for command lines: starts an
# interactive zsh on a pseudo-terminal with the completion folder first in
# its fpath, types each line of standard input followed by a Tab, and
# prints the candidates that the completion functions hand to compadd, one
# a line, then a line "--END--". Each line is completed in WORK_FOLDER.
#
# Usage: zsh_complete.zsh COMPLETION_FOLDER WORK_FOLDER <lines
emulate -L zsh
zmodload zsh/zpty || exit 2

local folder=${1:a} work=${2:a}
local end=--END--

zpty velkoran zsh -f -i || exit 2
# Nothing is ever run: Enter does nothing, Tab completes; compadd prints
# each candidate it is given, as the line would show it, between markers.
zpty -w velkoran "PS1='' PS2='' RPS1=''; unset zle_bracketed_paste; cd ${(q)work}"
zpty -w velkoran "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -d ${(q)work}/.zcompdump"
zpty -w velkoran "zstyle ':completion:*' list-grouped false; zstyle ':completion:*' insert-tab false"
zpty -w velkoran 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
    builtin compadd "$@"
    return
  fi
  local -a found prefix suffix ignored
  builtin compadd -A found "$@"
  zparseopts -E -D P:=prefix S:=suffix p:=ignored s:=ignored
  local candidate
  for candidate in $found; do
    print -r -- "<<$IPREFIX${prefix[2]}$candidate>>"
  done
}'
# Tab completes and then prints the end marker (comppostfuncs is emptied
# after each completion, so each Tab sets it again); the marker is put
# together when it is printed, so that the echo of this line does not hold
# it.
zpty -w velkoran "velkoran_end() { print -r -- '<<--''END--''>>' }; velkoran_complete() { comppostfuncs=(velkoran_end); zle complete-word }; zle -N velkoran_complete"
# The last line of the set-up runs with Enter still bound, and says that
# the shell is ready; what it printed until then goes unread.
zpty -w velkoran "bindkey '^I' velkoran_complete; bindkey '^M' undefined-key; bindkey '^J' undefined-key; print -r -- 'READY''READY'"

local text line candidate finished
while zpty -r velkoran line; do
  [[ $line == *READYREADY* ]] && break
done
while IFS= read -r text; do
  zpty -w -n velkoran "$text"$'\t'
  finished=
  while [[ -z $finished ]] && zpty -r velkoran line; do
    line=${line//$'\r'/}
    # Each candidate as printed, without the terminal's echo around it.
    while [[ -z $finished && $line == *'<<'*'>>'* ]]; do
      line=${line#*<<}
      candidate=${line%%>>*}
      line=${line#*>>}
      print -r -- $candidate
      [[ $candidate == $end ]] && finished=yes
    done
  done
  # Ctrl-U clears the line for the next one.
  zpty -w -n velkoran $'\C-u'
done
zpty -d velkoran
