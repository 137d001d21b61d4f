cmake_minimum_required(VERSION 3.25)
# Packages a built Launchor.exe as the release does and checks the archive: its three files in
# their order, a stripped program without a time stamp, and only imports every Windows has.
# The version, the help and README.txt come from the build that made the program.
#   cmake -DSOURCE=... -DBUILD=... -DPROGRAM=... -DOBJDUMP=... -DWORK=... -P CheckPackage.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${BUILD}/version.txt" version)
string(STRIP "${version}" version)
set(archive "${WORK}/Launchor-${version}-win-x64.zip")
execute_process(COMMAND python3 "${SOURCE}/scripts/package.py" "${archive}" "${PROGRAM}"
                        "${BUILD}/Launchor.html" "${BUILD}/README.txt"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "packaging failed")
endif()
execute_process(
  COMMAND python3 -c "import sys, zipfile; print(';'.join(zipfile.ZipFile(sys.argv[1]).namelist()))"
          "${archive}"
  OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT names STREQUAL "Launchor.exe;Launchor.html;README.txt")
  message(FATAL_ERROR "the archive holds ${names}")
endif()
file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${WORK}/unpacked")
set(program "${WORK}/unpacked/Launchor.exe")
execute_process(COMMAND "${OBJDUMP}" -h -p "${program}" OUTPUT_VARIABLE dump)
if(dump MATCHES "\\.debug_")
  message(FATAL_ERROR "the archived program is not stripped")
endif()
if(NOT dump MATCHES "Time/Date[ \t]+Thu Jan  1 00:00:00 1970")
  message(FATAL_ERROR "the archived program carries a time stamp")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${OBJDUMP} -DPROGRAM=${program}
                        -P "${CMAKE_CURRENT_LIST_DIR}/CheckImports.cmake"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the archived program imports a DLL not every Windows has")
endif()
message(STATUS "archive: ${names}")
