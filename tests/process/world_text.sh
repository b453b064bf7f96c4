# The multilingual screenplay: texts in eight scripts set into the demo's
# fields, list and labels, typed and read back; it plays to its end.
source "$(dirname "$0")/lib/common.bash"
start_own_x_server
cd "$WORK"

code=$(play_demo world --testmode --demo "$(dirname "$TINDRAL")/demo/weltschrift.demo")
expect_code "the multilingual screenplay passes" 0 "$code"
expect_line "and says so" world.log "Testmodus: bestanden"
finish
