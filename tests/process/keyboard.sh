# The screenplay that walks the demo by keyboard alone (Tab, Space, Return,
# the arrows, F10 and Alt for the menus, a question answered by keys),
# in the system's language and in German.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"
play="$(dirname "$TINDRAL")/demo/tastatur.demo"

code=$(play_demo keys --testmode --demo "$play")
expect_code "the keyboard screenplay passes" 0 "$code"
expect_line "and says so" keys.log "Testmodus: bestanden"
code=$(LANGUAGE=de play_demo keys-de --testmode --demo "$play")
expect_code "in German too" 0 "$code"
finish
