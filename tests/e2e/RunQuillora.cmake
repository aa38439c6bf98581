# Runs quillora headless on a fresh data folder and checks how it ended.
#   QUILLORA  the executable          RUN_DIR  scratch folder, emptied first; the working directory
#   ARGS      its arguments, |-separated (after --headless --data RUN_DIR/data)
#   EXIT      the exit code wanted    STDERR   a regular expression its error output must match
#   FILES     |-separated files it must have written (relative to RUN_DIR); .png ones must be PNGs
#   PROMO_SERVER  when set, the local promotion service: it starts the game against itself
#                 (--promo-url) and logs every request to RUN_DIR/promo.log
#   PROMO_LOG     |-separated regular expressions that must each match a line of that log
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}/data")
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" files "${FILES}")

set(command "${QUILLORA}" --headless --data "${RUN_DIR}/data" ${args})
if(DEFINED PROMO_SERVER AND NOT PROMO_SERVER STREQUAL "")
  list(PREPEND args --promo-url @PROMO_URL@)
  set(command "${PROMO_SERVER}" --log "${RUN_DIR}/promo.log" -- "${QUILLORA}" --headless
              --data "${RUN_DIR}/data" ${args})
endif()
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY "${RUN_DIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)

set(failures "")
if(NOT "${rc}" STREQUAL "${EXIT}")
  string(APPEND failures "exit code ${rc}, wanted ${EXIT}\n")
endif()
if(DEFINED STDERR AND NOT STDERR STREQUAL "" AND NOT err MATCHES "${STDERR}")
  string(APPEND failures "the error output does not match \"${STDERR}\"\n")
endif()
foreach(file IN LISTS files)
  if(NOT EXISTS "${RUN_DIR}/${file}")
    string(APPEND failures "${file} was not written\n")
  elseif(file MATCHES "\\.png$")
    file(READ "${RUN_DIR}/${file}" magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "89504e470d0a1a0a")
      string(APPEND failures "${file} is not a PNG\n")
    endif()
  endif()
endforeach()

if(DEFINED PROMO_SERVER AND NOT PROMO_SERVER STREQUAL "")
  file(STRINGS "${RUN_DIR}/promo.log" requests)
  string(REPLACE "|" ";" expected "${PROMO_LOG}")
  foreach(pattern IN LISTS expected)
    set(matching ${requests})
    list(FILTER matching INCLUDE REGEX "${pattern}")
    if(NOT matching)
      string(APPEND failures "the promotion service saw no request matching \"${pattern}\"\n")
    endif()
  endforeach()
  # Nothing but the paths of the service and its icons.
  set(others ${requests})
  list(FILTER others EXCLUDE REGEX "^(POST /v1/api/(appList|moreClick|commentClick|checkCode) |GET /icons/app[0-9]\\.png $)")
  if(others)
    string(APPEND failures "the promotion service saw other requests: ${others}\n")
  endif()
endif()
if(failures)
  string(JOIN " " command ${args})
  message(FATAL_ERROR "quillora ${command}\n${failures}--- stdout\n${out}--- stderr\n${err}")
endif()
