# Fails when a file of one source folder includes a header of a folder its layer may not use.
#   cmake -DFOLDER=level -DALLOWED="engine;platform;data" -DSOURCE_DIR=src -DSTAMP=file -P check.cmake
# FOLDER may be nested (backend/sdl); includes are read as "top/...", the folder's own top is always
# allowed, and a system or relative include (<SDL.h>, "DrawList.h") is not a layer's business.
cmake_minimum_required(VERSION 3.22)
foreach(var FOLDER SOURCE_DIR STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB children RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders)
foreach(child IN LISTS children)
  if(IS_DIRECTORY "${SOURCE_DIR}/${child}")
    list(APPEND folders "${child}")
  endif()
endforeach()

string(REGEX REPLACE "/.*" "" own_top "${FOLDER}")
file(GLOB_RECURSE files "${SOURCE_DIR}/${FOLDER}/*.h" "${SOURCE_DIR}/${FOLDER}/*.cpp" "${SOURCE_DIR}/${FOLDER}/*.inc")
set(wrong 0)
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z0-9_]+)/.*" "\\1" top "${line}")
    if(top STREQUAL own_top OR NOT top IN_LIST folders OR top IN_LIST ALLOWED)
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${file}")
    message(SEND_ERROR "${shown} includes ${header}, but ${FOLDER}/ sits below ${top}/ "
                       "(it may use: ${ALLOWED}). Pass what it needs down through a narrow interface, "
                       "or move the shared piece down a layer.")
    set(wrong 1)
  endforeach()
endforeach()
if(wrong)
  file(REMOVE "${STAMP}")
else()
  file(TOUCH "${STAMP}")
endif()
