# Fails when a source file under SOURCES names one of Qt's private resources
# (":/qt-project.org/...", pictures that Qt's styles draw from and that
# change between Qt versions) or includes one of its private headers
# (".../private/..." or "*_p.h"): the program uses public Qt only.
#
#   cmake -DSOURCES=<folder> -P publicqt.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCES)
  message(FATAL_ERROR "publicqt.cmake: give -DSOURCES=<folder>")
endif()
file(GLOB_RECURSE files ${SOURCES}/*.cpp ${SOURCES}/*.h ${SOURCES}/*.qrc ${SOURCES}/*.txt ${SOURCES}/*.cmake)
set(found "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "qt-project\\.org|#[ \t]*include[ \t]*[<\"][^>\"]*(/private/|_p\\.h[>\"])")
  # A line's own semicolons would split it as a list; each match is shown
  # as the file's name.
  list(LENGTH lines matches)
  if(matches GREATER 0)
    string(APPEND found "\n  ${file} (${matches} line(s))")
  endif()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "Qt's private resources or headers named in the sources:${found}")
endif()
list(LENGTH files count)
message(STATUS "${count} source files name no private resource or header of Qt")
