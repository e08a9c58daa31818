# Compiles VolnarisHelp.chm; run by the build as `cmake -P` with
#   HELP_SOURCES  this folder            STAGE   an empty folder to compile in (made anew)
#   OUTPUT        the .chm to write      RENDER  volnaris-render, which draws the pictures
#   TEACHER_OUTPUT  the same help opening at the teacher's page (teacher.html)
#   CHMCMD, ICONV the tools              BORROWED files from elsewhere in the repository, `|`-separated
# The pages stay UTF-8; the project, contents and index files are turned into windows-1251,
# the code page of the help's language, which is what CHM viewers read them in.
# Prints nothing unless something is wrong: then chmcmd's whole report and a failed build.
include(${HELP_SOURCES}/HelpProject.cmake)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})

set(project_file ${HELP_SOURCES}/VolnarisHelp.hhp)
volnaris_help_sources(${project_file} files)
foreach(file IN LISTS files)
  if(NOT EXISTS ${HELP_SOURCES}/${file})
    message(FATAL_ERROR "VolnarisHelp.hhp names ${file}, which is not in ${HELP_SOURCES}")
  endif()
  get_filename_component(folder ${STAGE}/${file} DIRECTORY)
  file(COPY ${HELP_SOURCES}/${file} DESTINATION ${folder})
endforeach()

foreach(file VolnarisHelp.hhp ${files})
  if(file MATCHES "\\.hh[pck]$")
    execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 ${HELP_SOURCES}/${file}
                    OUTPUT_FILE ${STAGE}/${file} ERROR_VARIABLE error RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${file} has text that windows-1251 cannot hold (the contents, index "
                          "and title are read in that code page; keep Greek letters to the pages): ${error}")
    endif()
  endif()
endforeach()

# The teacher's copy: the same pages, another start page and title. A viewer handed a file by the
# desktop opens its start page, and there is no portable way to hand it a page as well.
file(READ ${project_file} teacher_project)
foreach(pair "Compiled file=VolnarisHelp.chm|Compiled file=VolnarisTeacher.chm"
             "Default topic=index.html|Default topic=teacher.html"
             "Title=Волнарис — справка|Title=Волнарис — учителю")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(FIND "${teacher_project}" "${from}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "VolnarisHelp.hhp has no line \"${from}\" to make the teacher's copy from")
  endif()
  string(REPLACE "${from}" "${to}" teacher_project "${teacher_project}")
endforeach()
file(WRITE ${STAGE}/teacher-utf8.hhp "${teacher_project}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 ${STAGE}/teacher-utf8.hhp
                OUTPUT_FILE ${STAGE}/VolnarisTeacher.hhp RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the teacher's project file could not be turned into windows-1251")
endif()

volnaris_help_pictures(${HELP_SOURCES}/pictures.txt pictures picture)
foreach(name IN LISTS pictures)
  execute_process(COMMAND ${RENDER} ${picture_${name}} -o ${STAGE}/${name}
                  OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "volnaris-render could not draw ${name}: ${error}")
  endif()
endforeach()

string(REPLACE "|" ";" borrowed "${BORROWED}")
foreach(file IN LISTS borrowed)
  file(COPY ${file} DESTINATION ${STAGE})
endforeach()

foreach(name VolnarisHelp VolnarisTeacher)
  execute_process(COMMAND ${CHMCMD} ${name}.hhp WORKING_DIRECTORY ${STAGE}
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
  # chmcmd reports a link or a picture that is not there as a warning and writes the file anyway.
  if(NOT result EQUAL 0 OR report MATCHES "(^|\n)(Warning|Error)")
    message(FATAL_ERROR "chmcmd could not compile ${name}.chm cleanly:\n${report}")
  endif()
endforeach()
file(COPY_FILE ${STAGE}/VolnarisHelp.chm ${OUTPUT})
file(COPY_FILE ${STAGE}/VolnarisTeacher.chm ${TEACHER_OUTPUT})
