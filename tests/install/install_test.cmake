# Installs the build into a fresh prefix, starts the installed programs from a folder outside the
# source tree and checks that they read the installed assets; then validates the desktop entry and
# the AppStream metainfo with Debian's validators where they are present.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/run" "${WORK}/data")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(app_id org.sizzlora.Sizzlora)
foreach(path bin/sizzlora-sim share/sizzlora/assets/GameData.json share/sizzlora/assets/BuildSettings.json
             share/sizzlora/assets/svg/cooking.svg share/sizzlora/assets/fonts/Quicksand-Bold.ttf
             share/sizzlora/assets/locale/de.po
             share/applications/${app_id}.desktop share/metainfo/${app_id}.metainfo.xml
             share/icons/hicolor/scalable/apps/${app_id}.svg)
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "the install has no ${path}")
  endif()
endforeach()

# The runner, started from elsewhere, plays from the map into a level and back on installed data.
file(WRITE "${WORK}/run/play.sim" "play 1 1\nwait 2\nexpect active Restourent1/Canvas true\n")
set(ENV{SIZZLORA_ASSETS} "")
execute_process(COMMAND "${prefix}/bin/sizzlora-sim" --data-dir "${WORK}/data" --seed 1 --script play.sim
                WORKING_DIRECTORY "${WORK}/run" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed runner failed (${rc}): ${err}")
endif()
if(NOT err MATCHES "assets from ${prefix}/bin/../share/sizzlora/assets")
  message(FATAL_ERROR "the installed runner did not read the installed assets: ${err}")
endif()

# The window game, offscreen: its pictures and fonts come from the install too.
if(EXISTS "${prefix}/bin/sizzlora")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(ENV{SDL_AUDIODRIVER} dummy)
  execute_process(COMMAND "${prefix}/bin/sizzlora" --data-dir "${WORK}/data" --seed 1 --size 640x360
                          --screenshot "${WORK}/run/map.png" --after 1
                  WORKING_DIRECTORY "${WORK}/run" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/run/map.png")
    message(FATAL_ERROR "the installed game did not start and take its screenshot (${rc}): ${err}")
  endif()
  if(NOT err MATCHES "assets from ${prefix}/bin/../share/sizzlora/assets" OR err MATCHES "no font at")
    message(FATAL_ERROR "the installed game did not read the installed assets: ${err}")
  endif()
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${app_id}.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${prefix}/share/metainfo/${app_id}.metainfo.xml"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}${err}")
  endif()
endif()
