# Plays GAMES games with the built-in player on a fresh data folder and passes when the program
# ends normally having reported every one of them.
#   cmake -DTESSARO=<program> -DGAMES=<n> -DDATA_DIR=<folder> -P autoplay_soak.cmake
foreach(var TESSARO GAMES DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "autoplay_soak: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(
  COMMAND "${TESSARO}" --headless --autoplay ${GAMES} --seed 1 --data-dir "${DATA_DIR}"
  OUTPUT_VARIABLE played
  ERROR_VARIABLE log
  RESULT_VARIABLE exitCode)

# One line a finished game, "game K: score S, moves M, time T".
string(REGEX MATCHALL "(^|\n)game [0-9]+: " finished "${played}")
list(LENGTH finished count)
if(NOT exitCode EQUAL 0 OR NOT count EQUAL GAMES)
  string(LENGTH "${log}" logLength)
  if(logLength GREATER 4000)
    math(EXPR from "${logLength} - 4000")
    string(SUBSTRING "${log}" ${from} -1 log)
  endif()
  message(FATAL_ERROR
    "autoplay_soak: exit code ${exitCode}, ${count} of ${GAMES} games reported\n"
    "--- last output ---\n${played}\n--- end of the log ---\n${log}")
endif()
string(REGEX MATCH "game ${GAMES}: [^\n]*" last "${played}")
message(STATUS "autoplay_soak: ${count} games; ${last}")
