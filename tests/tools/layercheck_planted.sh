#!/usr/bin/env bash
# Plants upward includes in a small tree and expects the layer check to find
# each one, to pass the downward ones, and to let a known one through.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/base" "$tree/src/iocommands" "$tree/src/io" "$tree/src/console" "$tree/src/world" "$tree/src/game"
echo '#pragma once' >"$tree/src/base/Low.h"
echo '#pragma once' >"$tree/src/game/High.h"
echo '#pragma once' >"$tree/src/console/Shell.h"
printf '#include "base/Low.h"\n#include "Near.h"\n' >"$tree/src/world/Down.cpp"
echo '#pragma once' >"$tree/src/world/Near.h"
printf '#include "console/Shell.h"\n' >"$tree/src/iocommands/Cmd.cpp"
fail=0
expect() { # <what> <expected status> <args...>
  local what=$1 want=$2; shift 2
  out=$("$check" "$@"); got=$?
  if [ "$got" != "$want" ]; then echo "FAIL: $what: status $got, wanted $want"; echo "$out"; fail=1; fi
}
expect "clean tree" 0 "$tree/src"
printf '#include <vector>\n  #  include "game/High.h"\n' >"$tree/src/world/Up.cpp"
expect "world includes game" 1 "$tree/src"
grep -q 'src/world/Up.cpp:2: includes "game/High.h"' <<<"$out" || { echo "FAIL: finding not named"; echo "$out"; fail=1; }
echo 'src/world/Up.cpp game/High.h' >"$tree/known.txt"
expect "known upward include" 0 "$tree/src" "$tree/known.txt"
rm "$tree/src/world/Up.cpp"
printf '#include "iocommands/Cmd.h"\n' >"$tree/src/io/Reader.cpp"
expect "io includes the commands above it" 1 "$tree/src"
rm "$tree/src/io/Reader.cpp"
mkdir -p "$tree/src/ai/core" "$tree/src/ai/framework"
echo '#pragma once' >"$tree/src/ai/core/Contract.h"
printf '#include "ai/core/Contract.h"\n#include "base/Low.h"\n' >"$tree/src/ai/framework/Main.cpp"
expect "the AI's framework includes its contracts and the layers below" 0 "$tree/src"
printf '#include "ai/framework/Main.h"\n' >"$tree/src/ai/core/Up.cpp"
expect "the AI's contracts include its framework" 1 "$tree/src"
grep -q 'src/ai/core/Up.cpp:1: includes "ai/framework/Main.h"' <<<"$out" || { echo "FAIL: inner finding not named"; echo "$out"; fail=1; }
rm "$tree/src/ai/core/Up.cpp"
# Side doors: a header of src/ spelled with <>, a path that climbs with "..",
# a file directly in src/, and the AI reaching into the game past its faces.
printf '#include <game/High.h>\n' >"$tree/src/world/Angled.cpp"
expect "a header of src/ in angle brackets" 1 "$tree/src"
grep -q 'src/world/Angled.cpp:1: includes <game/High.h>' <<<"$out" || { echo "FAIL: angled finding not named"; echo "$out"; fail=1; }
rm "$tree/src/world/Angled.cpp"
printf '#include "../base/Low.h"\n' >"$tree/src/world/Climb.cpp"
expect "a path that climbs, even to a layer below" 1 "$tree/src"
rm "$tree/src/world/Climb.cpp"
echo '#pragma once' >"$tree/src/Loose.h"
expect "a header directly in src/" 1 "$tree/src"
grep -q 'src/Loose.h: a file directly in src/' <<<"$out" || { echo "FAIL: loose header not named"; echo "$out"; fail=1; }
rm "$tree/src/Loose.h"
mkdir -p "$tree/src/game/ai"
echo '#pragma once' >"$tree/src/game/ai/IFace.h"
printf '#include "game/ai/IFace.h"\n' >"$tree/src/ai/framework/Port.cpp"
expect "the AI includes the game's faces for it" 0 "$tree/src"
printf '#include "game/High.h"\n' >"$tree/src/ai/framework/Port.cpp"
expect "the AI includes the game past its faces" 1 "$tree/src"
grep -q 'src/ai/framework/Port.cpp:1: includes "game/High.h"' <<<"$out" || { echo "FAIL: AI finding not named"; echo "$out"; fail=1; }
rm "$tree/src/ai/framework/Port.cpp"
# Below the game the AI reads faces, ids and enumerations, never a concrete class.
mkdir -p "$tree/src/gameobjects" "$tree/src/world/templ"
for h in gameobjects/ISoldier.h gameobjects/GameObjectIds.h gameobjects/KitType.h gameobjects/Soldier.h \
  world/templ/SimpleObject.h; do echo '#pragma once' >"$tree/src/$h"; done
printf '#include "gameobjects/ISoldier.h"\n#include "gameobjects/GameObjectIds.h"\n#include "gameobjects/KitType.h"\n' \
  >"$tree/src/ai/framework/Reader.cpp"
expect "the AI reads a face, an id and an enumeration header" 0 "$tree/src"
printf '#include "gameobjects/ISoldier.h"\n#include "gameobjects/Soldier.h"\n' >"$tree/src/ai/framework/Reader.cpp"
expect "the AI includes a concrete class of the game's objects" 1 "$tree/src"
grep -q 'src/ai/framework/Reader.cpp:2: includes "gameobjects/Soldier.h": the AI reaches gameobjects/ only through its faces' \
  <<<"$out" || { echo "FAIL: concrete include not named by its rule"; echo "$out"; fail=1; }
echo 'src/ai/framework/Reader.cpp gameobjects/Soldier.h' >"$tree/known.txt"
expect "a concrete include is no known upward include" 1 "$tree/src" "$tree/known.txt"
printf '#include "world/templ/SimpleObject.h"\n' >"$tree/src/ai/framework/Reader.cpp"
expect "only the AI's own object class builds on the simple object" 1 "$tree/src"
printf '#include "world/templ/SimpleObject.h"\n' >"$tree/src/ai/framework/DummyObject.h"
rm "$tree/src/ai/framework/Reader.cpp"
expect "the AI's own object class builds on the simple object" 0 "$tree/src"
rm "$tree/src/ai/framework/DummyObject.h"
mkdir -p "$tree/src/ai/elsewhere" && echo '' >"$tree/src/ai/elsewhere/X.cpp"
expect "a folder of the AI outside its layers" 1 "$tree/src"
rm -r "$tree/src/ai/elsewhere"
mkdir -p "$tree/src/nowhere" && echo '' >"$tree/src/nowhere/X.cpp"
expect "folder outside the layers" 1 "$tree/src"
exit $fail
