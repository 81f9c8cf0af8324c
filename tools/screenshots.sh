#!/bin/bash
# Remakes the screenshots in docs/screenshots/: starts the real program in its
# sounds folder on a virtual X screen with a light window manager, works it with
# real mouse clicks and key presses, and grabs the main window during a
# countdown, the settings dialog, and the scoreboard with points given.
#
# Every wait polls for a window or for a colour on the screen, so the run
# follows the program's own pace instead of guessing it with sleeps.
#
# Usage: tools/screenshots.sh path/to/Ordiluna
set -euo pipefail

program="$(realpath "$1")"
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/docs/screenshots"
mkdir -p "$out"

# Only the screenshots need these: real window frames, a mouse and keyboard
# driver, a screen grabber, xprop to see the window manager up, and
# setxkbmap for a Swedish keyboard.
SCREENSHOT_PACKAGES="openbox xdotool imagemagick x11-utils x11-xkb-utils"
"$repo/tools/setup.sh" $SCREENSHOT_PACKAGES
for command in openbox xdotool import xprop setxkbmap; do
    command -v "$command" >/dev/null ||
        { echo "screenshots: '$command' is missing after set-up." >&2; exit 1; }
done

# A 4:3 screen, as many classroom projectors have.
SCREEN=1024x768

# Who takes part, what the game's categories are, and the points to give, by
# participant and in that order. Eight pupils make two rows of five.
PUPILS=(Alva Elias Maja Noah Saga Hugo Ebba Wilma)
POINTS=(3 5 2 4 1 6 3 2)
CATEGORIES=(Djur Länder Städer Yrken)

work="$(mktemp -d)"
xvfb_pid="" wm_pid="" program_pid=""
cleanup() {
    local pid
    for pid in "$program_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "screenshots: $*" >&2
    local log
    for log in xvfb openbox program; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" >&2
    done
    local screen="${TMPDIR:-/tmp}/ordiluna-screenshots-failed.png"
    [ -n "${DISPLAY:-}" ] && import -window root "$screen" 2>/dev/null &&
        echo "  the screen at that moment: $screen" >&2
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails
# when it has not succeeded within SECONDS.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# wait_until SECONDS WHAT COMMAND...: polls, and gives up the whole run on time-out.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    poll "$seconds" "$@" || fail "gave up waiting for $what"
}

# The visible window whose title is exactly NAME (the last one listed, should
# there be two).
window_named() { xdotool search --onlyvisible --name "^$1\$" | tail -n 1; }
is_shown() { [ -n "$(window_named "$1")" ]; }
is_gone() { ! is_shown "$1"; }

# Mouse and keyboard, at positions inside a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
type_line() {
    xdotool type --delay 15 -- "$1"
    xdotool key Return
}

# colour WINDOW X Y: the colour of one pixel of a window, as #RRGGBB.
colour() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
colour_is() { [ "$(colour "$1" "$2" "$3")" = "$4" ]; }
# Dark: black text or a ticked radio button, not the grey of a disabled one.
is_dark() { local c; c="$(colour "$1" "$2" "$3")" && [ -n "$c" ] && [ $((16#${c:1:2})) -lt 128 ]; }

# grab IMPORT-OPTIONS... FILE: a PNG without time stamps, so that an unchanged
# picture leaves its file unchanged.
grab() {
    local file="${*: -1}"
    import "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "$file"
}

# The screen, the window manager, then the program in the folder of its sounds.
# -noreset: by default the server starts afresh whenever its last client
# leaves (as each xdotool, xprop or setxkbmap call does before the program
# runs), dropping the Swedish keyboard and refusing clients meanwhile.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_until 10 "the virtual screen" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# xdotool types a letter that the keyboard lacks by mapping it to a spare key
# for a moment, and a program that reads the key after the moment gets nothing:
# with a Swedish keyboard, å, ä and ö are on keys of their own. (Å, Ä and Ö
# still come out in small letters: the texts below have none.)
setxkbmap -layout se

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_until 30 "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

cd "$repo/sounds"
"$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The About box comes up by itself half a second after the main window.
wait_until 20 "the main window" is_shown Ordiluna
wait_until 20 "the About box" is_shown "Om Ordiluna"
main="$(window_named Ordiluna)"
click "$(window_named "Om Ordiluna")" 180 276   # "Stäng"
wait_until 10 "the About box to close" is_gone "Om Ordiluna"

eval "$(xdotool getwindowgeometry --shell "$main")"
W=$WIDTH H=$HEIGHT
# The command buttons and the time column keep their distances to the right
# and bottom edges of the window.
button_x=$((W - 68))
settings_y=$((H - 115)) draw_y=$((H - 83)) points_y=$((H - 51))
column_top=8 column_bottom=$((H - 133))
background="$(colour "$main" 2 $((H - 2)))"

# Settings: pupils, categories and the shortest thinking time.
click "$main" "$button_x" "$settings_y"   # "Inställningar"
wait_until 10 "the settings dialog" is_shown "Inställningar"
settings="$(window_named "Inställningar")"
click "$settings" 100 59                   # participant name field
for pupil in "${PUPILS[@]}"; do type_line "$pupil"; done
click "$settings" 100 308                  # category field
for category in "${CATEGORIES[@]}"; do type_line "$category"; done
click "$settings" 420 57                   # "30 sekunder"
# Its dot turns dark once the program has taken every click and key so far.
wait_until 10 "\"30 sekunder\" to be ticked" is_dark "$settings" 390 57
# The grab includes the window manager's frame around the dialog.
grab -frame -window "$settings" "$out/settings.png"
click "$settings" 455 476                  # "OK"
wait_until 10 "the settings dialog to close" is_gone "Inställningar"

# A draw: the column turns light green when the countdown starts; the grab
# waits until the red bar has grown to a third of the column.
click "$main" "$button_x" "$draw_y"        # "Slumpa"
wait_until 20 "the countdown to start" colour_is "$main" "$button_x" $((column_bottom - 4)) "#C8FFC8"
wait_until 30 "the red bar to grow" \
    colour_is "$main" "$button_x" $((column_top + (column_bottom - column_top) / 3)) "#FF0000"
grab -window root "$out/main.png"

# "Döda tiden" ends the countdown at the next tick: the bar fills the column.
click "$main" "$button_x" "$draw_y"
wait_until 10 "the countdown to end" colour_is "$main" "$button_x" $((column_bottom - 4)) "#FF0000"

# The scoreboard covers the whole window, the time column included.
click "$main" "$button_x" "$points_y"      # "Poäng"
wait_until 10 "the scoreboard" colour_is "$main" "$button_x" $((column_top + 20)) "$background"

# Each "+" sits under its pupil's score, in a grid of 5 columns and 2 rows
# here; the name's top follows the category banner, which starts at the top
# of the time column.
columns=5 rows=2
plus_size=$((W / 40))
plus_x() { local column=$(($1 % columns)); echo $(((W * 9 / 10) * column / columns + W / 20 + plus_size / 2)); }
plus_y() { local row=$(($1 / columns)); echo $(((H * 3 / 5) * (row + 1) / rows + 32 + 28 + 48 + plus_size / 2)); }
# A clicked "+" takes no click for 300 ms and shows it by its grey sign.
plus_is_free() { is_dark "$main" "$(plus_x "$1")" "$(plus_y "$1")"; }
plus_is_locked() { ! plus_is_free "$1"; }
# One point for every pupil still short of theirs in each round. The next round
# starts when the program has taken the round's last click (its "+" turned grey;
# a stalled poll may miss that short moment, hence no give-up there) and every
# "+" of the round is free again.
round=0
while :; do
    clicked=()
    for i in "${!PUPILS[@]}"; do
        if [ "${POINTS[$i]}" -gt "$round" ]; then
            click "$main" "$(plus_x "$i")" "$(plus_y "$i")"
            clicked+=("$i")
        fi
    done
    [ "${#clicked[@]}" -gt 0 ] || break
    poll 3 plus_is_locked "${clicked[-1]}" || true
    for i in "${clicked[@]}"; do
        wait_until 10 "the \"+\" of ${PUPILS[$i]} to take clicks again" plus_is_free "$i"
    done
    round=$((round + 1))
done
xdotool mousemove --window "$main" $((W / 2)) $((H - 10))
grab -window root "$out/scoreboard.png"

echo "Screenshots written to $out: main.png settings.png scoreboard.png"
