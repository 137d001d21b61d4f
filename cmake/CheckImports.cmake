cmake_minimum_required(VERSION 3.25)
# Fails when the program imports a DLL that not every Windows has, or one that only its window
# uses: those are loaded when the window first needs them, so that a list-file or group run does
# not map them.
#   cmake -DOBJDUMP=... -DPROGRAM=... -P CheckImports.cmake
set(allowed KERNEL32.dll USER32.dll SHELL32.dll ADVAPI32.dll GDI32.dll ole32.dll msvcrt.dll)
set(late COMCTL32.DLL COMDLG32.DLL UXTHEME.DLL)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} shows no imports")
endif()
string(TOUPPER "${allowed}" allowedUpper)
foreach(entry IN LISTS names)
  string(REPLACE "DLL Name: " "" dll "${entry}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" dllUpper)
  if(dllUpper IN_LIST late)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}, which only the window uses: load it late")
  endif()
  if(NOT dllUpper IN_LIST allowedUpper)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}, which not every Windows has")
  endif()
  message(STATUS "imports ${dll}")
endforeach()

# Text passes the system in UTF-16: no function is imported in its 8-bit form. The runtime brings
# a few that take no text of the program's: its threads' unnamed events and semaphores, debugger
# output, and on x86 the start-up's look-up of its own unwinder library by a fixed name. They are
# the only ones allowed.
set(runtimeOnly CreateEventA CreateSemaphoreA OutputDebugStringA GetModuleHandleA LoadLibraryA)
string(REGEX MATCHALL "\n[\t ]+[0-9a-fA-F]+[\t ]+[0-9]+[\t ]+[A-Za-z_][A-Za-z0-9_]*[a-z0-9]A\n"
       narrow "${dump}\n")
foreach(line IN LISTS narrow)
  string(REGEX REPLACE ".*[\t ]([A-Za-z0-9_]+)\n$" "\\1" function "${line}")
  if(NOT function IN_LIST runtimeOnly)
    message(FATAL_ERROR "${PROGRAM} imports ${function}: call its wide form")
  endif()
  message(STATUS "imports ${function}, which takes no text of the program's")
endforeach()
