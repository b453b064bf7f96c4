# Another program builds against the installed library, by CMake and by pkg-config.
source "$(dirname "$0")/lib/common.bash"
build="$PWD"
src="$TINDRAL_SOURCE_DIR/tests/consumer"
cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1
expect_code "install into a prefix" 0 $?

cmake -S "$src" -B "$WORK/cmake-build" -DCMAKE_PREFIX_PATH="$WORK/prefix" >"$WORK/cmake.log" 2>&1 &&
  cmake --build "$WORK/cmake-build" >>"$WORK/cmake.log" 2>&1
code=$?
expect_code "find_package(Tindral) and Tindral::tindralgui" 0 "$code"
[ "$code" = 0 ] || tail -n 20 "$WORK/cmake.log"

# Installed in the prefix and started from another directory, a program finds
# the font under the prefix's share/, even with the prefix moved.
expect_line "the font is installed under share/" "$WORK/install.log" "share/tindral/fonts/Vera.ttf"
mv "$WORK/prefix" "$WORK/moved"
mkdir -p "$WORK/moved/bin" "$WORK/elsewhere"
cp "$WORK/cmake-build/consumer" "$WORK/moved/bin/consumer"
(cd "$WORK/elsewhere" && SDL_VIDEODRIVER=dummy "$WORK/moved/bin/consumer") >"$WORK/font.txt" 2>&1
expect_line "the font beside the executable opens" "$WORK/font.txt" \
  "$WORK/moved/bin/../share/tindral/fonts/Vera.ttf opened"
mv "$WORK/moved" "$WORK/prefix"

# The examples, built from the installed library alone and run from
# another directory, play their screenplays.
cmake -S "$TINDRAL_SOURCE_DIR/examples" -B "$WORK/examples-build" -DCMAKE_PREFIX_PATH="$WORK/prefix" \
  >"$WORK/examples.log" 2>&1 && cmake --build "$WORK/examples-build" >>"$WORK/examples.log" 2>&1
code=$?
expect_code "examples build against the install" 0 "$code"
[ "$code" = 0 ] || tail -n 20 "$WORK/examples.log"
for name in hello dialogs; do
  (cd "$WORK/elsewhere" && "$WORK/examples-build/$name" "$TINDRAL_SOURCE_DIR/examples/$name/$name.demo") \
    >"$WORK/$name.log" 2>&1
  expect_code "installed $name plays $name.demo" 0 $?
done
# Their tests come from the installed tindral_add_screenplay_test and need no X server.
(unset DISPLAY; ctest --test-dir "$WORK/examples-build" --output-on-failure) >"$WORK/examples-ctest.log" 2>&1
code=$?
expect_code "the examples' screenplay tests pass without a display" 0 "$code"
[ "$code" = 0 ] || tail -n 20 "$WORK/examples-ctest.log"
expect_line "hello registered its screenplay" "$WORK/examples-ctest.log" "hello_hello"

# The installed demo, started from elsewhere, plays its tour from the
# install's share/tindral (its files and picture there), at twice the speed.
(cd "$WORK/elsewhere" && timeout 120 "$WORK/prefix/bin/tindral" --log "$WORK/tour.log" --testmode --demo-speed 2) \
  >/dev/null 2>&1
code=$?
expect_code "the installed tindral --testmode plays its tour" 0 "$code"
[ "$code" = 0 ] || grep -E "Demo-Fehler|Testmodus" "$WORK/tour.log"
expect_line "the tour comes from the install" "$WORK/tour.log" \
  "Testmodus: Drehbuch $WORK/prefix/share/tindral/demo/rundgang.demo"
expect_line "its picture too" "$WORK/tour.log" "Loaded PNG 'pebble_small.png'"

# Every installed header, included as pkg-config hands them over (-I, not as
# system headers), compiles without a warning.
(cd "$WORK/prefix/include" && find . -name '*.h' | sort | sed 's|^\./\(.*\)|#include "\1"|') >"$WORK/all.cpp"
echo 'int main() { return 0; }' >>"$WORK/all.cpp"
cflags=$(PKG_CONFIG_PATH="$WORK/prefix/lib/pkgconfig" pkg-config --cflags tindral)
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null || continue
  $compiler -std=c++17 -Wall -Wextra -Werror -fsyntax-only "$WORK/all.cpp" $cflags 2>"$WORK/headers-$compiler.log"
  code=$?
  expect_code "every installed header is clean under $compiler -Wall -Wextra" 0 "$code"
  [ "$code" = 0 ] || head -n 20 "$WORK/headers-$compiler.log"
done
expect_line "the header check saw the engine" "$WORK/all.cpp" '#include "tindral/core/GuiEngine.h"'

flags=$(PKG_CONFIG_PATH="$WORK/prefix/lib/pkgconfig" pkg-config --cflags --libs tindral)
g++ -std=c++17 "$src/main.cpp" $flags -o "$WORK/pc-consumer" 2>"$WORK/pc.log"
code=$?
expect_code "pkg-config --cflags --libs tindral" 0 "$code"
[ "$code" = 0 ] || tail -n 20 "$WORK/pc.log"
finish
