# One shard of the autoplay soak: GAMES games with the built-in player on a fresh data folder, in
# two runs on the same folder, so the second resumes from what the first saved. Passes when
#   - each run ends normally having reported each of its games, in order, one line a game
#     ("game K: score S, moves M, time T, best B");
#   - the best score the record holds after each game is the highest score played so far in the
#     shard: it never drops, not across games and not across the relaunch;
#   - every load of the record (the second run's, and a last relaunch that only dumps the state)
#     decodes it without a damage line in the log, and no save failed;
#   - the record read back at the end holds that best score.
# Each run records itself into the data folder (--record), so a shard that fails comes with the
# replay of every run it made. A shard that passes removes its data folder; one that fails keeps
# it, with the recordings, and says where and how to replay them.
#   cmake -DTESSARO=<program> -DGAMES=<n> -DSEED=<seed> -DDATA_DIR=<folder> -P autoplay_soak.cmake
foreach(var TESSARO GAMES SEED DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "autoplay_soak: ${var} is not set")
  endif()
endforeach()

set(shard "autoplay_soak shard with seed ${SEED}")
# What the load writes when a record, its digest or the store is damaged, and the store's own
# complaints (a failed save among them).
set(damageLines " tao moi data" "Phat hien nghi van hack" "saved game in progress is damaged"
                "the unreadable saved game is kept" "settings: ")

# The last 4000 characters of `text`: enough to see what went wrong without flooding the log.
function(tail text out)
  string(LENGTH "${text}" length)
  if(length GREATER 4000)
    math(EXPR from "${length} - 4000")
    string(SUBSTRING "${text}" ${from} -1 text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The command that replays `recording`. A run that died left no end in it: the replay then runs on
# without input for ten seconds of game past the last frame it names, where the run died.
function(replay_command recording out)
  set(command "${TESSARO} --headless --replay ${recording}")
  file(READ "${recording}" text)
  if(NOT text MATCHES "\n{\"end\":[0-9]+,[^\n]*\n$")
    string(REGEX MATCHALL "\"frame\":[0-9]+" frames "${text}")
    list(POP_BACK frames last)
    string(REGEX REPLACE "[^0-9]" "" last "${last}")
    if(last STREQUAL "")
      set(last 0)
    endif()
    math(EXPR last "${last} + 600")
    string(APPEND command " --frames ${last}")
  endif()
  set(${out} "${command}" PARENT_SCOPE)
endfunction()

function(fail why)
  tail("${played}" lastOutput)
  tail("${log}" lastLog)
  set(replays "")
  foreach(recording IN LISTS recordings)
    if(EXISTS "${recording}")
      replay_command("${recording}" command)
      string(APPEND replays "Replay: ${command}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "${shard}: ${why}\n"
          "Its data folder is kept: ${DATA_DIR}\n"
          "Reproduce: rm -rf DIR && ${reproduce}\n"
          "${replays}"
          "--- last output ---\n${lastOutput}\n--- end of the log ---\n${lastLog}")
endfunction()

function(check_log text where)
  foreach(line IN LISTS damageLines)
    string(FIND "${text}" "${line}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${text}" ${at} 200 excerpt)
      string(REGEX REPLACE "\n.*" "" excerpt "${excerpt}")
      fail("${where} logged a damaged record or store: \"${excerpt}\"")
    endif()
  endforeach()
endfunction()

math(EXPR firstGames "${GAMES} / 2")
math(EXPR secondGames "${GAMES} - ${firstGames}")
set(command "${TESSARO}" --headless --seed ${SEED} --data-dir "${DATA_DIR}")
list(JOIN command " " shown)
set(reproduce "${shown} --autoplay ${firstGames} && ${shown} --autoplay ${secondGames}")
string(REPLACE "${DATA_DIR}" "DIR" reproduce "${reproduce}")

file(REMOVE_RECURSE "${DATA_DIR}")
set(recordings "")
set(best 0)
set(run 0)
foreach(games ${firstGames} ${secondGames})
  math(EXPR run "${run} + 1")
  set(recording "${DATA_DIR}/run${run}.replay")
  list(APPEND recordings "${recording}")
  execute_process(COMMAND ${command} --autoplay ${games} --record "${recording}"
                  OUTPUT_VARIABLE played ERROR_VARIABLE log RESULT_VARIABLE exitCode)
  if(NOT exitCode EQUAL 0)
    fail("run ${run} ended with exit code ${exitCode}")
  endif()
  check_log("${log}" "run ${run}")
  string(REGEX MATCHALL "[^\n]+" lines "${played}")
  list(LENGTH lines count)
  if(NOT count EQUAL games)
    fail("run ${run} printed ${count} lines for its ${games} games")
  endif()
  set(k 0)
  foreach(line IN LISTS lines)
    math(EXPR k "${k} + 1")
    if(NOT line MATCHES "^game ([0-9]+): score ([0-9]+), moves ([0-9]+), time [0-9.]+, best ([0-9]+)$")
      fail("run ${run}, game ${k}: not a game report: \"${line}\"")
    endif()
    set(number ${CMAKE_MATCH_1})
    set(score ${CMAKE_MATCH_2})
    set(recorded ${CMAKE_MATCH_4})
    if(NOT number EQUAL k)
      fail("run ${run}: report ${k} is numbered ${number}")
    endif()
    if(score GREATER best)
      set(best ${score})
    endif()
    if(NOT recorded EQUAL best)
      fail("run ${run}, game ${k}: the record's best is ${recorded}, the best played is ${best}")
    endif()
  endforeach()
endforeach()

# Read the record back as the next launch would: one frame is enough for the boot to load it.
set(dumpFile "${DATA_DIR}/read-back.json")
set(recording "${DATA_DIR}/read-back.replay")
list(APPEND recordings "${recording}")
execute_process(COMMAND ${command} --frames 1 --dump "${dumpFile}" --record "${recording}"
                OUTPUT_VARIABLE played ERROR_VARIABLE log RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0 OR NOT EXISTS "${dumpFile}")
  fail("the read-back ended with exit code ${exitCode}")
endif()
file(READ "${dumpFile}" dump)
string(JSON loaded ERROR_VARIABLE noRecord GET "${dump}" dataSave bestScore)
if(noRecord)
  fail("the read-back dump holds no record: ${noRecord}")
endif()
string(JSON logLength LENGTH "${dump}" log)
set(readBackLog "")
if(logLength GREATER 0)
  math(EXPR lastIndex "${logLength} - 1")
  foreach(i RANGE ${lastIndex})
    string(JSON entry GET "${dump}" log ${i})
    string(APPEND readBackLog "${entry}\n")
  endforeach()
endif()
set(log "${readBackLog}")
check_log("${readBackLog}" "the read-back")
if(NOT loaded EQUAL best)
  fail("the record read back holds best ${loaded}; the best played is ${best}")
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
message(STATUS "${shard}: ${GAMES} games, best ${best}, record read back intact")
