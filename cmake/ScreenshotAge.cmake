# Says which pictures of docs/ are older than what they show; run as `cmake -P` with
#   ROOT    the repository            RENDER  volnaris-render
#   STAGE   a folder to draw in       RECORD  ON: write the window pictures' sums instead
# A screenshot of the window is old when the files of its texts and layout have changed since it
# was taken; a picture of volnaris-render, when the renderer now draws it otherwise. Old pictures
# are warnings, not failures: the build goes on, and says what to take again.
include(${CMAKE_CURRENT_LIST_DIR}/Screenshots.cmake)

set(manifest ${ROOT}/docs/screenshots.txt)
volnaris_screenshots(${manifest} names shot)
file(MAKE_DIRECTORY ${STAGE})
set(old "")
set(recorded "")
foreach(name IN LISTS names)
  set(words ${shot_${name}_words})
  if(shot_${name}_kind STREQUAL "window")
    list(POP_FRONT words sum)
    volnaris_layout_sum(${ROOT} "${words}" now)
    if(RECORD)
      list(JOIN words " " files)
      list(APPEND recorded "${name} window ${now} ${files}")
    elseif(NOT now STREQUAL sum)
      list(JOIN words ", " files)
      list(APPEND old "docs/${name}: ${files} changed since it was taken")
    endif()
  elseif(NOT RECORD)
    execute_process(COMMAND ${RENDER} ${words} -o ${STAGE}/${name}
                    OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      list(APPEND old "docs/${name}: volnaris-render could not draw it: ${error}")
    else()
      file(SHA256 ${STAGE}/${name} drawn)
      file(SHA256 ${ROOT}/docs/${name} kept)
      if(NOT drawn STREQUAL kept)
        list(APPEND old "docs/${name}: volnaris-render draws it otherwise now")
      endif()
    endif()
  endif()
endforeach()

if(RECORD)
  # Only the sums change: the comments and the order stay.
  file(READ ${manifest} text)
  foreach(line IN LISTS recorded)
    separate_arguments(words UNIX_COMMAND "${line}")
    list(GET words 0 name)
    string(REGEX REPLACE "\n${name} +window +[0-9a-f]+ [^\n]*" "\n${line}" text "${text}")
  endforeach()
  file(WRITE ${manifest} "${text}")
elseif(old)
  list(JOIN old "\n  " lines)
  message(WARNING "Pictures older than what they show; take them again "
                  "(scripts/take-screenshots.sh) and look at each:\n  ${lines}")
endif()
