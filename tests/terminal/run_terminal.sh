#!/usr/bin/env bash
# Plays the real game in a real terminal, a tmux pane, the way a person does:
# edits and recalls commands, completes command words and names with blanks
# with Tab, types ahead during a pause and ends with Ctrl-D; then checks the
# history file and plays again to see the history come back. HOME and
# XDG_STATE_HOME point into a temporary folder, so no real history is touched.
#
# Then Alt-U and Alt-R take a command back and play it again.
#
# Last, a level whose texts, and save names offered by Tab, hold orders to
# the terminal (retitle the window, clear the screen, move the cursor): the
# screen shows them as stand-ins such as ^[ and the window keeps its title.
#
# Usage: run_terminal.sh GAME LEVEL ESCAPES_LEVEL
# Exit status 77 (skipped) only where tmux is missing or cannot start.
set -euo pipefail

game=$1
level=$2
escapes_level=$3

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIPPED: tmux is not installed (tools/install-deps.sh test installs it)"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillandrine-terminal.XXXXXX")
socket="quillandrine-terminal-$$-$RANDOM"
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/Resources" "$work/home" "$work/state"
cp "$level" "$work/Resources/gameLevel.xml"
printf 'set-option -g status off\nset-option -g history-limit 5000\n' >"$work/tmux.conf"
history_file="$work/state/quillandrine/history"

tmux_() { tmux -L "$socket" "$@"; }
# The whole pane, scrolled-off lines included, wrapped lines joined.
screen() { tmux_ capture-pane -p -J -S - -t game 2>/dev/null; }
# The last line that shows anything, less its trailing blanks: the line being edited.
edited_line() { screen | sed 's/[[:space:]]*$//; /^$/d' | tail -n 1; }
cursor_column() { tmux_ display-message -p -t game '#{cursor_x}'; }
type_text() { tmux_ send-keys -t game -l -- "$1"; }
press() { tmux_ send-keys -t game "$@"; }

fail() {
    echo "FAILED: $*"
    echo "--- the screen:"
    screen || true
    echo "--- standard error of the game:"
    cat "$work/stderr" 2>/dev/null || true
    exit 1
}

# Polls until the condition (a command) holds, for twenty seconds at most.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + 20))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what"
        sleep 0.05
    done
}
shows() { screen | grep -qF -- "$1"; }
line_is() { [[ "$(edited_line)" == "$1" ]]; }
count_is() { [[ "$(screen | grep -cF -- "$1")" -eq "$2" ]]; }
wait_for_text() { wait_until "the screen never showed: $1" shows "$1"; }
wait_for_line() { wait_until "the edited line never read: '$1'" line_is "$1"; }
wait_for_count() { wait_until "the screen never showed '$1' $2 times" count_is "$1" "$2"; }

# Starts the game in a new pane; the arguments are the environment changes,
# and $game_arguments the game's own.
game_arguments=""
start_game() {
    local command
    command="cd $(printf %q "$work/bin") && env $* $(printf %q "$game") $game_arguments 2>$(printf %q "$work/stderr")"
    command+='; echo "[game exited with $?]"; sleep 600'
    tmux_ -f "$work/tmux.conf" new-session -d -s game -x 100 -y 40 "$command"
}
stop_game() { tmux_ kill-session -t game; }
wait_for_prompt() { wait_for_line " >"; }

home_env="HOME=$(printf %q "$work/home") XDG_STATE_HOME=$(printf %q "$work/state") LC_ALL=C.UTF-8"

# First game: editing, recall, completion, type-ahead, the Quit answer, Ctrl-D.
if ! start_game "$home_env"; then
    echo "SKIPPED: tmux cannot start a session here"
    exit 77
fi
wait_for_text "Player Health : 100"
wait_for_prompt

# A typo mended with the arrow keys: Left, the wrong character rubbed out, the right one typed.
type_text "Examine Roxm"
press Left BSpace
type_text "o"
press Enter
wait_for_text "I'm in the Core Room"

# Up brings the command back, Enter runs it again.
wait_for_prompt
press Up
wait_for_line " > Examine Room"
press Enter
wait_for_count "I'm in the Core Room" 2

# Tab completes a command word and the blank after it, then a name with blanks.
wait_for_prompt
type_text "Ex"
press Tab
wait_for_line " > Examine"
wait_until "no blank after the completed command word" [ "$(cursor_column)" -eq 11 ]
type_text "Qu"
press Tab
wait_for_line " > Examine Quantum Core Console"
wait_until "a blank after a completed name" [ "$(cursor_column)" -eq 31 ]
press Enter
wait_for_text "The console of the quantum core, humming."

# Two items begin alike: Tab lists them both, then one more letter picks one.
wait_for_prompt
type_text "Take I"
press Tab
wait_for_text "Ion Cell"
wait_for_line " > Take I"
screen | grep -qx "IC Chip" || fail "the list of candidates lacks IC Chip"
type_text "C"
press Tab
wait_for_line " > Take IC Chip"
press Enter
wait_for_text "IC Chip added to inventory"

# A command typed during the fight's pause is read at the next prompt.
wait_for_prompt
type_text "Attack Android"
press Enter
wait_for_text "Firing Pulse Rifle at Android"
type_text "List Inventory"
press Enter
wait_for_text "The Inventory conatins :"
screen | grep -A3 -F "The Inventory conatins :" | grep -qx "IC Chip" ||
    fail "List Inventory did not list IC Chip"
screen | grep -F -A100 "Android destroyed !" | grep -qF " > List Inventory" ||
    fail "the command typed during the pause was not read at the next prompt"

# The Quit answer goes through the editor too, but is not kept; nor is a blank line.
wait_for_prompt
type_text "Quit"
press Enter
wait_for_text "Are you really abandoning the ship ? [Y/N]"
type_text "N"
press Enter
wait_for_count "Weapon : Pulse Rifle" 8
wait_for_prompt
press Enter
wait_for_text "Invalid Command"
wait_for_prompt

# Ctrl-D on an empty line ends the game as the end of its input does, and
# leaves the terminal on a fresh line.
press C-d
wait_for_text "[game exited with 0]"
screen | grep -qxF "[game exited with 0]" || fail "the game did not end on a line of its own"
# The line end comes from the game: the prompt line (with the terminal's ^D)
# is the game's last line, and what the shell prints next starts a line of its own.
[[ "$(screen | sed 's/[[:space:]]*$//' | grep -B1 -xF "[game exited with 0]" | head -n 1)" =~ ^\ \>(\ \^D)?$ ]] ||
    fail "the line before the shell's next line is not the prompt Ctrl-D was pressed at"
[[ ! -s "$work/stderr" ]] || fail "the game wrote to standard error"

expected_history='Examine Room
Examine Quantum Core Console
Take IC Chip
Attack Android
List Inventory
Quit'
[[ -f "$history_file" ]] || fail "no history file at $history_file"
[[ "$(cat "$history_file")" == "$expected_history" ]] ||
    fail "the history file reads:
$(cat "$history_file")"
stop_game

# Second game: the first game's commands come back with Up, newest first.
start_game "$home_env"
wait_for_prompt
press Up
wait_for_line " > Quit"
press Up
wait_for_line " > List Inventory"
press Down
wait_for_line " > Quit"
press Up Up Up Up Up Up Up Up
wait_for_line " > Examine Room"
press C-u
type_text "Take Ion Cell"
press Enter
wait_for_text "Ion Cell added to inventory"
wait_for_prompt
type_text "Quit"
press Enter
wait_for_text "[Y/N]"
type_text "Y"
press Enter
wait_for_text "[game exited with 0]"
[[ "$(cat "$history_file")" == "$expected_history
Take Ion Cell
Quit" ]] || fail "after the second game the history file reads:
$(cat "$history_file")"
stop_game

# Without XDG_STATE_HOME the history lives under HOME.
start_game "-u XDG_STATE_HOME HOME=$(printf %q "$work/home") LC_ALL=C.UTF-8"
wait_for_prompt
type_text "Go North"
press Enter
wait_for_text "The hatch bay."
wait_for_prompt
press C-d
wait_for_text "[game exited with 0]"
[[ "$(cat "$work/home/.local/state/quillandrine/history" 2>/dev/null)" == "Go North" ]] ||
    fail "no history under HOME"
stop_game

# A state folder that cannot be made (a file stands in its way) leaves the
# game undisturbed: no message, and Up still recalls this game's commands.
touch "$work/not-a-folder"
start_game "HOME=$(printf %q "$work/home") XDG_STATE_HOME=$(printf %q "$work/not-a-folder") LC_ALL=C.UTF-8"
wait_for_prompt
type_text "Go North"
press Enter
wait_for_text "The hatch bay."
wait_for_prompt
press Up
wait_for_line " > Go North"
press C-u C-d
wait_for_text "[game exited with 0]"
[[ ! -s "$work/stderr" ]] || fail "the game wrote to standard error"
screen | grep -qiE "error|cannot|denied" && fail "the game complained about the history file"
stop_game

# Alt-U (Escape, then u) takes the last command back and Alt-R plays it again;
# the game says so in one line, which the transcript keeps too.
game_arguments="--transcript $(printf %q "$work/transcript.txt")"
start_game "$home_env"
wait_for_prompt
type_text "Go North"
press Enter
wait_for_text "The hatch bay."
wait_for_prompt
press Escape u
wait_for_text "Taken back: Go North"
wait_for_prompt
type_text "Examine Room"
press Enter
wait_for_text "I'm in the Core Room"
shows "I'm in the Hatch Bay" && fail "Examine Room answered in the room taken back"
wait_for_prompt
press M-u
wait_for_text "Taken back: Examine Room"
wait_for_prompt
press M-u
wait_for_text "There is nothing to take back."
wait_for_prompt
press M-r
wait_for_text "Played again: Examine Room"
wait_for_prompt
press C-d
wait_for_text "[game exited with 0]"
grep -qxF "Taken back: Go North" "$work/transcript.txt" ||
    fail "the transcript does not say what was taken back"
grep -qxF "Played again: Examine Room" "$work/transcript.txt" ||
    fail "the transcript does not say what was played again"
stop_game
game_arguments=""

# A level whose texts order the terminal about, and two saves whose names do.
touch "$work/bin/"$'old\e]2;pwned\a1.xml' "$work/bin/"$'old\e]2;pwned\a2.xml'
game_arguments="--level $(printf %q "$escapes_level")"
start_game "$home_env"
wait_for_prompt
title() { tmux_ display-message -p -t game '#{pane_title}'; }
shows "The core room.^[]2;pwned^G^[[2J A hatch leads North.M-^[31m Still here." ||
    fail "the room's description is not shown with stand-ins"
type_text "Examine Room"
press Enter
wait_for_text "Chip^MTwo"
wait_for_prompt
# Tab completes the name, control characters and all; the editor shows them as stand-ins.
type_text "Examine Chip"
press Tab
wait_for_text " > Examine Chip^MTwo"
press Enter
wait_for_text "A chip.^[[1;1H^[[2K Its label is scratched off."
press C-u
type_text "Load old"
press Tab Tab
wait_for_text "old^[]2;pwned^G1.xml"
shows "old^[]2;pwned^G2.xml" || fail "Tab did not list the second save with stand-ins"
[[ "$(title)" != *pwned* ]] || fail "the window was retitled: $(title)"
# Nothing cleared the screen: the opening is still on it, above the prompt.
tmux_ capture-pane -p -t game | grep -qF "Your spacecraft lands" || fail "the screen was cleared"
press C-u C-d
wait_for_text "[game exited with 0]"
stop_game

echo "passed: editing, history, completion, end of input and control characters at a terminal"
