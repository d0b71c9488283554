# Run by the build: the built-in player plays from a fresh data folder in OUT while the script
# SCRIPT takes the pictures; TESSARO is the program, SIZE and SEED its --size and --seed. The
# game's log is shown only when the run fails.
# The pictures of an earlier script go too, so the folder holds exactly what this one takes.
file(GLOB earlier ${OUT}/*.png)
file(REMOVE_RECURSE ${OUT}/data ${earlier})
execute_process(
  COMMAND ${TESSARO} --headless --size ${SIZE} --seed ${SEED} --data-dir data --autoplay
          --script ${SCRIPT}
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The screenshots' run ended with ${result}:\n${log}")
endif()
