# Runs one runner script in a fresh data directory; a non-zero exit fails the test.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SIM}" --data-dir "${WORK}" --seed 1 --script "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_FILE "${WORK}/stdout.txt" ERROR_FILE "${WORK}/stderr.txt")
if(NOT rc EQUAL 0)
  file(READ "${WORK}/stderr.txt" err)
  string(LENGTH "${err}" len)
  if(len GREATER 4000)
    math(EXPR start "${len} - 4000")
    string(SUBSTRING "${err}" ${start} 4000 err)
  endif()
  message(FATAL_ERROR "sizzlora-sim exited with ${rc} on ${SCRIPT}\n${err}")
endif()
