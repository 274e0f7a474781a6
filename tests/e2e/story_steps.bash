# The story's steps as a player takes them in the real window, shared by the story end-to-end
# scripts (x_session.bash sources it); the screens the scene tests know too come from
# jorp_story_screen. Each step presses its keys and waits for the screen it leads to, read back
# from screenshots.

# From the dedication to the main menu, with the name Anna and age 5.
introduction() {
  expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
  xdotool type --delay 80 "Anna"
  press Return 5 space space
  expect_rows "the main menu" "welkom in het kopmenu"
}

# The main menu's "1", the opening with its story tune and redo gag, to the crossroads.
story_opening() {
  press 1
  expect_rows "the story opening" "Op een dag werd Jorp geboren,"
  # The gag starts once the story tune's tail fits in the queue, about twelve seconds in.
  EXPECT_SECONDS=40 expect_rows "the redo gag" "?"
  press a b c d e
  expect_rows "the end of the gag" "haat je dat ook al zo?"
  press space
  crossroads_shown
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

# Kerkenhuis up to the bought sausage: the baker's request, the bank's payout, the butcher's
# sale. The bank's queue is timed, with a full-screen toggle in the middle of it.
kerkenhuis_errands() {
  enter_village 2 kerkenhuis
  expect_rows_after_music "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
  press 1
  expect_rows "the bakery" "Grote Jorp stapt koen de bakker binnen."
  press 5
  expect_rows "the baker's request" "Ik zou graag wat belegde broodjes"
  press space 6 3
  expect_rows "the bank" "Grote Jorp komt de WHFTZ-bank binnen"
  local entered=$SECONDS
  sleep 3
  press alt+Return
  sleep 1
  press alt+Return
  expect_rows "the bank's menu after the queue" "4 Shit, verkeerde bank, doei!"
  local waited=$((SECONDS - entered))
  [ "$waited" -ge 10 ] && [ "$waited" -le 13 ] ||
    fail "the bank's queue took $waited s with a full-screen toggle in it (about 11 s expected)"
  press 3
  expect_rows "the payout" "wegwezen!"
  press space 2 4
  expect_rows "the sausage sale" "hier is je worst ventje"
  press space
  expect_rows "the butcher's shop with the sausage question" "4 heb je worst?"
}

# The rest of Kerkenhuis from the square (the sausage already bought): the delivery, the statue's
# right answer and the attic story, back to the crossroads.
kerkenhuis_finish() {
  expect_rows_after_music "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
  press 1
  expect_rows "the bakery with the sausage" "7 hier heb je je worst"
  press 7
  expect_rows "the sausage delivery" "Heerlijk, worst!"
  press space
  expect_rows "the statue" "Oh ja? En wat is dan het wachtwoord?"
  press 2
  expect_rows "the first attic screen" "Mooi, zegt het beeld, je kunt naar"
  press space
  expect_rows "the second attic screen" "Ik ben 1 van die experimenten."
  press space
  crossroads_shown
}

huisenkerk() {
  enter_village 1 huisenkerk
  expect_rows_after_music "the Huisenkerk arrival" "toets een toets."
  press space
  expect_rows "the Huisenkerk square" "$("$TOOLS/jorp_story_screen" huisenkerk-square)"
  press 2 3
  expect_rows "the singing lesson" "tuurlijk mag je leren zingen,"
  press space 4 1
  expect_rows "the gym with the song" "5 mag ik wat zingen?"
  # The gym holds its prompt until its tune fits in the music queue behind what still sounds.
  press 5
  expect_rows_after_music "the singing" "Jorp begint met zingen."
  press space 4 3
  expect_rows_after_music "the hideout with the magnet" "3 gebruik magneet op geld"
  press 3
  expect_rows "the magnet ending" "Jorp gebruikt de magneet en grijpt de"
  press space
  crossroads_shown
}

# From the crossroads once the Kerkenhuis errands are done: back into the village and into the
# forest, to the statue's question.
to_the_statue() {
  press 3
  expect_rows "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
  press 1 7 space
  expect_rows "the statue" "1 Gammena gammena"
}

laatookmaar() {
  enter_village 3 laatookmaar
  expect_rows_after_music "the Laatookmaar square" "Jorp kwam Laatookmaar binnen,"
  press 3
  expect_rows "the pharmacy" "5 Doegies"
  press 5
  expect_rows "the way out of the pharmacy" "Dat was makkelijk!"
  press space 2 7
  expect_rows "the aspirins" "Mijn koppijn is over."
  press space 3
  expect_rows "the potter's tip" "Meer kan ik niet zeggen."
  press space 6 1 3
  expect_rows "the duel offer" "Hoezo? vraagt Grote Jorp."
  press space 5
  expect_rows "the duel won" "Jorp en Jorp gaan vechten."
  press space
  crossroads_shown
}

# All three villages, with an Escape out of Kerkenhuis in the middle: its flags are kept.
all_villages() {
  kerkenhuis_errands
  press Escape
  expect_rows "the main menu after Escape" "welkom in het kopmenu"
  story_opening
  enter_village 2 kerkenhuis
  kerkenhuis_finish
  press 2
  crossroads_shown  # a finished village only redraws the crossroads
  huisenkerk
  laatookmaar
}

# From the crossroads with all three villages done to the help-spell question.
finale_question() {
  press space
  expect_rows "the first aside" "Jorp had alle 3 de steden uitgespeeld,"
  press space
  expect_rows "the help-spell question" "2 je kast de Help-spell niet."
}
