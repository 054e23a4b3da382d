# Plays every runner script with SIZZLORA_TEXT_KEYS set and checks that each text the game put on
# screen is a msgid of assets/locale/sizzlora.pot, so every shipped language (whose files the engine
# tests hold to the template) has it.
set(keys_file "${WORK}/shown-keys.txt")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB scripts "${SIM_DIR}/*.sim")
foreach(script IN LISTS scripts)
  get_filename_component(stem "${script}" NAME_WE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "SIZZLORA_TEXT_KEYS=${keys_file}"
                          ${CMAKE_COMMAND} -DSIM=${SIM} -DSCRIPT=${script} -DWORK=${WORK}/${stem}
                          -DDEFAULTS=${DEFAULTS} -P ${SIM_DIR}/run_sim.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
endforeach()
if(NOT EXISTS "${keys_file}")
  message(FATAL_ERROR "no script showed a text")
endif()
file(STRINGS "${keys_file}" shown ENCODING UTF-8)
list(REMOVE_DUPLICATES shown)
file(STRINGS "${POT}" msgids ENCODING UTF-8 REGEX "^msgid \".+\"$")
set(missing "")
foreach(key IN LISTS shown)
  string(REPLACE "\"" "\\\"" quoted "${key}")
  list(FIND msgids "msgid \"${quoted}\"" at)
  if(at EQUAL -1)
    list(APPEND missing "${key}")
  endif()
endforeach()
list(LENGTH shown count)
if(missing)
  string(REPLACE ";" "\n  " lines "${missing}")
  message(FATAL_ERROR "texts shown without a translation:\n  ${lines}")
endif()
message(STATUS "${count} texts shown, all in the catalogue")
