#!/usr/bin/env bash
# Checks velkoran-cli's bash completion as bash calls it: each case sets the
# words of a command line, runs the completion function and compares what it
# offers. Command lines with "--option=value" are given both as bash splits
# them when "=" is a word break (its default) and as one word.
#
# Usage: check_completion.sh COMPLETION_FILE
set -uo pipefail

# shellcheck source=/dev/null
source "$1" || exit 1

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
mkdir -p 'fleet folder' games
touch ships.csv OLD.CSV notes.txt 'fleet folder/more.csv' games/extra.csv

failures=0
cases=0
# expect "WORD WORD ... CURRENT" "REPLY REPLY ...": the words after the
# program name, the last one being completed (an empty last word is written
# as a trailing space); the replies sorted, separated by "|".
expect() {
  local line=$1 want=$2
  local -a words
  read -r -a words <<<"$line"
  [[ $line == *' ' ]] && words+=('')
  COMP_WORDS=(velkoran-cli "${words[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _velkoran_cli 2>/dev/null
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | paste -sd '|')
  cases=$((cases + 1))
  if [ "$got" != "$want" ]; then
    echo "FAIL: velkoran-cli $line<TAB>: got \"$got\", want \"$want\"" >&2
    failures=$((failures + 1))
  fi
}

# Commands.
expect ' ' '--help|--version|-V|-h|check|draw|help|match|reroll'
expect '-' '--help|--version|-V|-h'
expect 'd' 'draw'
expect 'r' 'reroll'
expect '--version ' ''

# help, --help and -h: one command name, then nothing.
expect 'help ' 'check|draw|match|reroll'
expect 'help r' 'reroll'
expect '--help d' 'draw'
expect '-h ' 'check|draw|match|reroll'
expect 'help draw ' ''

# check: its options, then catalogues and folders.
expect 'check --' '--|--help|--json'
expect 'check -' '--|--help|--json|-h'
expect 'check ' 'OLD.CSV|fleet folder|games|ships.csv'
expect 'check s' 'ships.csv'
expect 'check games/' 'games/extra.csv'
expect 'check -- --' ''

# draw: its options.
expect 'draw --p1-g' '--p1-games'
expect 'draw --s' '--save|--seed'
expect 'draw --save --n' '--name1|--name2'
expect 'draw --e' '--equal|--exact'
expect 'draw --r' '--rules'
expect 'draw --p2-b' '--p2-ban|--p2-budget'
expect 'draw --b' '--ban|--budget'
expect 'draw --t' ''
expect 'draw --v' ''

# reroll: the options it shares with draw and its own, not draw's own.
expect 'reroll --' '--|--ban|--budget|--cap|--catalogue|--help|--json|--margin|--max-dupes|--max-ships|--mirror|--other-team|--p1-ban|--p1-budget|--p1-cost|--p1-factions|--p1-games|--p2-ban|--p2-budget|--p2-cost|--p2-factions|--p2-games|--player|--rules|--seed|--slot|--team'
expect 'reroll --o' '--other-team'
expect 'reroll --team 3,12,0,5 --s' '--seed|--slot'
expect 'reroll --e' ''
expect 'reroll --f' ''
expect 'reroll --n' ''
expect 'reroll --team 1,2 --slot 2 --p1-g' '--p1-games'

# Catalogues and folders.
expect 'draw --catalogue ' 'OLD.CSV|fleet folder|games|ships.csv'
expect 'draw --folder ' 'fleet folder|games'
expect 'draw --folder f' 'fleet folder'
expect 'draw --catalogue = s' 'ships.csv'
expect 'draw --catalogue=s' '--catalogue=ships.csv'

# Game and faction lists, name by name.
expect 'draw --p1-games ' 'p6014|sc1|sc2|sc3'
expect 'draw --p2-games sc' 'sc1|sc2|sc3'
expect 'draw --p1-games sc1,s' 'sc1,sc2|sc1,sc3'
expect 'draw --p1-games sc1,sc3,' 'sc1,sc3,p6014|sc1,sc3,sc2'
expect 'draw --p2-factions ' 'alliance|hierarchy|neutral|newalliance'
expect 'draw --p1-factions n' 'neutral|newalliance'
expect 'draw --p2-factions = hi' 'hierarchy'
expect 'draw --p2-factions =' 'alliance|hierarchy|neutral|newalliance'
expect 'draw --p1-factions=alliance,ne' '--p1-factions=alliance,neutral|--p1-factions=alliance,newalliance'

# Rules and players.
expect 'draw --rules ' 'arena|no-30|none|one-30|two-of-each'
expect 'draw --rules a' 'arena'
expect 'draw --rules = n' 'no-30|none'
expect 'draw --rules=' '--rules=arena|--rules=no-30|--rules=none|--rules=one-30|--rules=two-of-each'
expect 'draw --rules t' 'two-of-each'
expect 'reroll --rules ' 'arena|no-30|none|one-30|two-of-each'
expect 'reroll --player ' '1|2'
expect 'reroll --player=2' '--player=2'
expect 'reroll --player = ' '1|2'
expect 'reroll --p2-games ' 'p6014|sc1|sc2|sc3'
expect 'reroll --catalogue g' 'games'

# House rules: the options, and a flag that takes no value.
expect 'draw --m' '--margin|--max-dupes|--max-ships|--mirror'
expect 'draw --mirror --ma' '--margin|--max-dupes|--max-ships'
expect 'reroll --p1-bu' '--p1-budget'

# Values without a list: nothing to offer, not the options.
expect 'draw --budget ' ''
expect 'draw --p1-cost ' ''
expect 'draw --name1 ' ''
expect 'draw --ban ' ''
expect 'draw --p1-ban ' ''
expect 'draw --p2-ban = ' ''
expect 'reroll --team ' ''
expect 'reroll --slot ' ''
expect 'reroll --seed ' ''
expect 'draw --cap ' ''
expect 'draw --margin ' ''
expect 'reroll --other-team ' ''
expect 'draw --p2-budget = ' ''

# A value option takes the next argument whatever it looks like, so what
# follows "--name1 --p1-games" is an option again.
expect 'draw --name1 --p1-games --f' '--folder'
expect 'draw --budget=150 --p2-games ' 'p6014|sc1|sc2|sc3'
expect 'draw --ban --rules --e' '--equal|--exact'
expect 'draw --rules arena --ban 19 --ex' '--exact'
expect 'reroll --team --slot --pl' '--player'
expect 'reroll --slot 2 --player 1 --ru' '--rules'

# "--" ends the options of draw and reroll, which take no arguments; as the
# value of an option it is only that value.
expect 'draw -' '--|--ban|--budget|--cap|--catalogue|--equal|--exact|--folder|--help|--json|--margin|--max-dupes|--max-ships|--mirror|--name1|--name2|--p1-ban|--p1-budget|--p1-cost|--p1-factions|--p1-games|--p2-ban|--p2-budget|--p2-cost|--p2-factions|--p2-games|--rules|--save|--seed|-h'
expect 'draw -- ' ''
expect 'draw --seed 4 -- --e' ''
expect 'reroll --team 1 --slot 1 -- --' ''
expect 'draw --name1 -- --e' '--equal|--exact'

# match: its options, the players for --only, folders for --folder, and
# nothing for the code, which is pasted or typed.
expect 'm' 'match'
expect 'help m' 'match'
expect 'match --' '--|--catalogue|--folder|--help|--json|--name1|--name2|--only|--save'
expect 'match VK1S-009B --o' '--only'
expect 'match VK1S --only ' '1|2'
expect 'match VK1S --only=' '--only=1|--only=2'
expect 'match --save --folder g' 'games'
expect 'match --catalogue s' 'ships.csv'
expect 'match ' ''
expect 'match VK' ''
expect 'match --save -- --' ''
expect 'match --e' ''

# The short help option after each command.
expect 'check -h' '-h'
expect 'draw --seed 4 -h' '-h'
expect 'reroll --team 1 -h' '-h'
expect 'match VK1S -h' '-h'

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
