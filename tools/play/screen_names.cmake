# Writes OUTPUT, the frame names and the keys of the text table "dic_my.json" that the screens of
# the menus, the hangar and the rewards give as literals in their code (under ROOT), each with the
# first file that names it, for the pack check. Names made up at run time are not in it.
#
# usage: cmake -DROOT=<repository> -DOUTPUT=<file> -P screen_names.cmake

cmake_minimum_required(VERSION 3.21)

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
     "${ROOT}/game/menu/*.cpp" "${ROOT}/game/menu/*.h"
     "${ROOT}/game/hangar/*.cpp" "${ROOT}/game/hangar/*.h"
     "${ROOT}/game/rewards/*.cpp" "${ROOT}/game/rewards/*.h")
list(SORT sources)

set(frames "")
set(texts "")
set(seen "")
foreach(source IN LISTS sources)
  file(READ "${ROOT}/${source}" code)
  string(REGEX MATCHALL "\"[A-Za-z][A-Za-z0-9_]*\\.png\"" found "${code}")
  foreach(literal IN LISTS found)
    if(NOT "frame ${literal}" IN_LIST seen)
      list(APPEND seen "frame ${literal}")
      string(APPEND frames "    {${literal}, \"${source}\"},\n")
    endif()
  endforeach()
  string(REGEX MATCHALL "getChineseByKey\\(\"[^\"\\\\]+\"\\)" calls "${code}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^getChineseByKey\\((\"[^\"]+\")\\)$" "\\1" literal "${call}")
    if(NOT "text ${literal}" IN_LIST seen)
      list(APPEND seen "text ${literal}")
      string(APPEND texts "    {${literal}, \"${source}\"},\n")
    endif()
  endforeach()
endforeach()

set(text "// Written by tools/play/screen_names.cmake from the game's screens; do not edit.\n")
string(APPEND text "const ScreenName kScreenFrames[] = {\n${frames}};\n")
string(APPEND text "const ScreenName kScreenTextKeys[] = {\n${texts}};\n")
# Rewritten only when it changes, so that the check is not rebuilt for nothing.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
