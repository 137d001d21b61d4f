cmake_minimum_required(VERSION 3.25)
# Links the program twice, so that code nothing calls leaves it with its unwind entries.
#   cmake -DREACH_SCRIPT=... -P LinkUnwound.cmake -- <link command>
#
# On x64 every function that calls another has an entry in .pdata, and the linker's own script
# keeps every .pdata section: each entry names its function, so --gc-sections drops only the
# leaf functions and the runtime's members come whole (std::string's two forms alone are about
# 35 KB, pulled in by the standard exceptions' messages).
#
# The first link uses the linker's script with .pdata no longer kept (REACH_SCRIPT) and prints
# what the collection removes: code that nothing but its own unwind entry names. .xdata stays
# kept, so the personality routines and the types that catch clauses name are reached as before.
# That link is thrown away: its .pdata still holds the removed functions' entries, unrelocated.
# The second link is the ordinary one, with those functions' .text, .pdata and .xdata sections
# discarded by name and file. A line of the first link's output that does not read as expected
# discards nothing, so what goes wrong keeps code, never drops it.
set(command)
set(seen OFF)
foreach(index RANGE 1 ${CMAKE_ARGC})
  if(index EQUAL CMAKE_ARGC)
    break()
  endif()
  if(seen)
    list(APPEND command "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "--")
    set(seen ON)
  endif()
endforeach()
list(FIND command "-o" outputAt)
if(NOT REACH_SCRIPT OR outputAt LESS 0)
  message(FATAL_ERROR "usage: cmake -DREACH_SCRIPT=... -P LinkUnwound.cmake -- <link command with -o>")
endif()
math(EXPR outputAt "${outputAt} + 1")
list(GET command ${outputAt} output)

set(reach "${command}")
list(REMOVE_AT reach ${outputAt})
list(INSERT reach ${outputAt} "${output}.reach")
execute_process(COMMAND ${reach} "-Wl,-T,${REACH_SCRIPT}" -Wl,--print-gc-sections
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE log)
file(REMOVE "${output}.reach")
if(failed)
  message(FATAL_ERROR "${out}${log}")
endif()

# "removing unused section '.text$NAME[COMDAT]' in file 'ARCHIVE(MEMBER)'"; the plain .text of
# a file built without a section per function is never discarded.
string(REGEX MATCHALL "removing unused section '\\.text[$.][^'\n]*' in file '[^'\n]+'" removed
       "${log}")
set(discard "SECTIONS\n{\n  /DISCARD/ :\n  {\n")
foreach(line IN LISTS removed)
  string(REGEX REPLACE "^removing unused section '\\.text([^'[]+)(\\[[^']*\\])?' in file '([^']+)'$"
         "\\1;\\3" parts "${line}")
  list(LENGTH parts count)
  if(NOT count EQUAL 2)
    continue()
  endif()
  list(GET parts 0 suffix)
  list(GET parts 1 file)
  if(file MATCHES "^(.+)\\(([^()]+)\\)$")
    set(file "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  else()
    set(file ":${file}")
  endif()
  string(APPEND discard "    \"${file}\"(.text${suffix} .pdata${suffix} .xdata${suffix})\n")
endforeach()
string(APPEND discard "  }\n}\nINSERT BEFORE .text;\n")
file(WRITE "${output}.discard.ld" "${discard}")

execute_process(COMMAND ${command} "-Wl,-T,${output}.discard.ld" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "linking ${output} failed")
endif()
