# expect_picture in the demo: --update-pictures writes the picture beside
# the screenplay, a later run compares with it and passes, on the window
# surface and on the accelerated renderer; a changed control fails.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

mkdir -p shots
printf '%s\n' 'window GuiEngine' 'expect_picture button1 pics/button1.png' 'finish' >shots/take.demo
printf '%s\n' 'window GuiEngine' 'move_to button2' 'click' 'expect_picture button2 pics/button1.png 0' 'finish' >shots/other.demo
for driver in software opengl; do
  rm -rf shots/pics
  code=$(SDL_RENDER_DRIVER=$driver play_demo "take-$driver" --still --testmode --demo shots/take.demo --update-pictures)
  expect_code "$driver: --update-pictures" 0 "$code"
  [ -f shots/pics/button1.png ] && ok "$driver: the picture lies beside the screenplay" || bad "$driver: no picture"
  code=$(SDL_RENDER_DRIVER=$driver play_demo "check-$driver" --still --testmode --demo shots/take.demo)
  expect_code "$driver: the same control passes" 0 "$code"
  code=$(SDL_RENDER_DRIVER=$driver play_demo "other-$driver" --still --testmode --demo shots/other.demo)
  expect_code "$driver: a pressed toggle button elsewhere fails" 1 "$code"
  expect_line "$driver: with the picture message" "other-$driver.log" 'Demo-Fehler in Zeile 4: Bild von "button2"'
  [ -f shots/pics/button1.actual.png ] && [ -f shots/pics/button1.diff.png ] &&
    ok "$driver: actual and diff pictures written" || bad "$driver: no actual or diff picture"
done

code=$(play_demo alone --update-pictures)
expect_code "--update-pictures without a screenplay" 2 "$code"
expect_line "says so" alone.log "--update-pictures nur zusammen mit --demo oder --testmode"
finish
