# Reading docs/screenshots.txt, the list of the pictures of the window in the README and the help,
# shared by the help's build rules and the script that checks the pictures' age.
#
# Each line: a picture in docs/, then how it is made:
#   NAME window SUM FILE...   a screenshot of the window; FILE... are the sources of the texts and
#                             the layout it shows, SUM their layout sum when it was taken
#   NAME render OPTION...     drawn by volnaris-render with these options

# The names in `names_var`; for each NAME, `${prefix}_${NAME}_kind` (window or render) and
# `${prefix}_${NAME}_words`: the sum and the files, or the options.
function(volnaris_screenshots manifest names_var prefix)
  file(STRINGS ${manifest} lines ENCODING UTF-8)
  set(names "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(words UNIX_COMMAND "${line}")
    list(POP_FRONT words name kind)
    if(NOT kind MATCHES "^(window|render)$")
      message(FATAL_ERROR "${manifest}: ${name} is neither \"window\" nor \"render\"")
    endif()
    list(APPEND names ${name})
    set(${prefix}_${name}_kind ${kind} PARENT_SCOPE)
    set(${prefix}_${name}_words ${words} PARENT_SCOPE)
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
endfunction()

# The layout sum of `files` (paths from `root`): SHA-256 over their own sums, in order.
function(volnaris_layout_sum root files out_var)
  set(sums "")
  foreach(file IN LISTS files)
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "docs/screenshots.txt names ${file}, which is not in the repository")
    endif()
    file(SHA256 ${root}/${file} sum)
    string(APPEND sums "${sum} ${file}\n")
  endforeach()
  string(SHA256 total "${sums}")
  set(${out_var} ${total} PARENT_SCOPE)
endfunction()
