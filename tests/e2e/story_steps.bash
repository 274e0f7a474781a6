# The story's steps as a player takes them in the real window, shared by the story end-to-end
# scripts (x_session.bash sources it). The route itself, each step's keys and the rows of the
# screen it leads to, is the scene tests' (tests/support/story_route.h), printed by
# jorp_story_screen; each step presses its keys and waits for its rows, read back from
# screenshots.

# Plays a section of the route: each step types its name (and Enter), presses its keys and waits
# for its rows. After each step, ROUTE_HOOK (when set) is called with what the step led to, to do
# more at that screen.
play_route() {
  local section=$1 steps typed keys what rows seconds mode
  steps=$("$TOOLS/jorp_story_screen" route "$section") || fail "no route section $section"
  while IFS=$'\t' read -r -u 3 typed keys what rows seconds mode; do
    if [ "$typed" != - ]; then
      xdotool type --delay 80 "$typed"
      press Return
    fi
    # shellcheck disable=SC2086  # one key a word
    [ "$keys" = - ] || press $keys
    [ "$seconds" = - ] && seconds=${EXPECT_SECONDS:-15}
    [ "$rows" = - ] || EXPECT_SECONDS=$seconds expect_rows "$what" "${rows//\\n/$'\n'}" "$mode"
    [ -z "${ROUTE_HOOK:-}" ] || "$ROUTE_HOOK" "$what"
  done 3<<<"$steps"
}

# From the dedication to the main menu, with the name Anna and age 5.
introduction() {
  play_route introduction
}

# The main menu's "1", the opening with its story tune and redo gag, to the crossroads.
story_opening() {
  play_route story-opening
}

crossroads_shown() {
  expect_rows "the crossroads" "$("$TOOLS/jorp_story_screen" crossroads)"
}

# Enters a village from the crossroads and waits out its loading pause (longer while background
# music from earlier scenes still sounds).
enter_village() {
  local digit=$1 name=$2
  press "$digit"
  expect_rows "the loading screen of $name" "          entering $name
       please wait while loading"
}

# A screen that comes only once music queued earlier has played far enough: a loading screen
# stays up while background music (the story tune, the gym's tunes) still sounds, and the gym
# holds its prompt until its tune fits in the queue.
expect_rows_after_music() {
  EXPECT_SECONDS=120 expect_rows "$@"
}

# The bank's queue is timed, with a full-screen toggle in the middle of it.
bank_queue_with_a_full_screen_toggle() {
  case $1 in
  "the bank")
    BANK_ENTERED=$SECONDS
    sleep 3
    press alt+Return
    sleep 1
    press alt+Return
    ;;
  "the bank's menu after the queue")
    local waited=$((SECONDS - BANK_ENTERED))
    [ "$waited" -ge 10 ] && [ "$waited" -le 13 ] ||
      fail "the bank's queue took $waited s with a full-screen toggle in it (about 11 s expected)"
    ;;
  esac
}

# Kerkenhuis up to the bought sausage: the baker's request, the bank's payout, the butcher's
# sale.
kerkenhuis_errands() {
  ROUTE_HOOK=bank_queue_with_a_full_screen_toggle play_route kerkenhuis-errands
}

# The rest of Kerkenhuis from the square (the sausage already bought): the delivery, the statue's
# right answer and the attic story, back to the crossroads.
kerkenhuis_finish() {
  play_route kerkenhuis-finish
}

huisenkerk() {
  play_route huisenkerk
}

# From the butcher's shop once the Kerkenhuis errands are done: back to the square and into the
# forest, to the statue's question.
to_the_statue() {
  play_route kerkenhuis-back-to-the-square
  play_route to-the-statue
}

laatookmaar() {
  play_route laatookmaar
}

# All three villages, with an Escape out of Kerkenhuis in the middle: its flags are kept.
all_villages() {
  kerkenhuis_errands
  press Escape
  expect_rows "the main menu after Escape" "welkom in het kopmenu"
  story_opening
  play_route kerkenhuis-again
  kerkenhuis_finish
  press 2
  crossroads_shown  # a finished village only redraws the crossroads
  huisenkerk
  laatookmaar
}

# From the crossroads with all three villages done to the help-spell question.
finale_question() {
  play_route finale-question
}
