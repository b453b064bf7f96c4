# The multilingual screenplay: texts in eight scripts set into the demo's
# fields, list and labels, typed and read back; it plays to its end, with
# the system's fonts and without any.
source "$(dirname "$0")/lib/common.bash"
start_own_x_server
cd "$WORK"

code=$(play_demo world --testmode --demo "$(dirname "$TINDRAL")/demo/weltschrift.demo")
expect_code "the multilingual screenplay passes" 0 "$code"
expect_line "and says so" world.log "Testmodus: bestanden"

# With no system fonts at all the shipped font draws everything (boxes for
# what it lacks) and the screenplay passes the same.
mkdir -p "$WORK/fc-cache"
cat >"$WORK/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$WORK/fc-cache</cachedir></fontconfig>
CONF
code=$(FONTCONFIG_FILE="$WORK/no-fonts.conf" play_demo bare --testmode --demo "$(dirname "$TINDRAL")/demo/weltschrift.demo")
expect_code "without system fonts it passes too" 0 "$code"
finish
