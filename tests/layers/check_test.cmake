# The include check of the build over a tiny tree: low/ may use base/ only, high/ may use both.
cmake_minimum_required(VERSION 3.22)
set(tree "${CMAKE_CURRENT_LIST_DIR}/src")
function(run folder allowed out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DALLOWED=${allowed}" -DSOURCE_DIR=${tree}
                          -DSTAMP=${WORK}/${folder}.ok -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")
file(TOUCH "${WORK}/low.ok")  # a stamp from an earlier, clean run must not survive a wrong include
run(low base result text)
if(result EQUAL 0 OR EXISTS "${WORK}/low.ok")
  message(FATAL_ERROR "an include of high/ from low/ passed the check:\n${text}")
endif()
if(NOT text MATCHES "low/Low.cpp includes high/High.h")
  message(FATAL_ERROR "the check does not name the file and the header:\n${text}")
endif()
if(text MATCHES "Base.h")
  message(FATAL_ERROR "an allowed include was reported:\n${text}")
endif()
run(high "low;base" result text)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/high.ok")
  message(FATAL_ERROR "includes down the layers were refused:\n${text}")
endif()
