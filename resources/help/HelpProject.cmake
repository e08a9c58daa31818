# Reading the help's project file (VolnarisHelp.hhp), shared by the build rules and the script
# that compiles the help, so that the project file stays the one list of the help's pages.

# The files that `project_file` names: its contents and index files, then the [FILES] list.
function(volnaris_help_sources project_file out_var)
  file(STRINGS ${project_file} lines ENCODING UTF-8)
  set(section "")
  set(files "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^\\[(.*)\\]$")
      set(section "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "" OR line MATCHES "^;")
      continue()
    elseif(section STREQUAL "OPTIONS" AND line MATCHES "^(Contents|Index) file=(.+)$")
      list(APPEND files "${CMAKE_MATCH_2}")
    elseif(section STREQUAL "FILES")
      list(APPEND files "${line}")
    endif()
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# The pictures that `pictures_file` describes, one a line: a file name and the volnaris-render
# options that draw it. Gives the names in `names_var`; the options of NAME in
# `${prefix}_${NAME}` (a list), for each name.
function(volnaris_help_pictures pictures_file names_var prefix)
  file(STRINGS ${pictures_file} lines ENCODING UTF-8)
  set(names "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(words UNIX_COMMAND "${line}")
    list(POP_FRONT words name)
    list(APPEND names ${name})
    set(${prefix}_${name} ${words} PARENT_SCOPE)
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
endfunction()
