cmake_minimum_required(VERSION 3.25)
# Packages a built Launchor.exe as the release does and checks the archive: its three files in
# their order, a stripped program without a time stamp, and only imports every Windows has, and
# the version everywhere it is shown: the program's version information, the help and README.txt.
# The version, the help and README.txt come from the build that made the program.
#   cmake -DSOURCE=... -DBUILD=... -DPROGRAM=... -DARCH=x64|x86 -DOBJDUMP=... -DWORK=...
#         -P CheckPackage.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${BUILD}/version.txt" version)
string(STRIP "${version}" version)
set(archive "${WORK}/Launchor-${version}-win-${ARCH}.zip")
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
# The version information as Windows shows it (its texts are UTF-16): the product version is the
# version and the file version begins with it.
file(STRINGS "${program}" texts ENCODING UTF-16LE REGEX "^(File|Product)Version$|^[0-9.]+$")
string(REPLACE ";" "," texts ",${texts},")
string(FIND "${texts}" ",FileVersion,${version}." file_version)
string(FIND "${texts}" ",ProductVersion,${version}," product_version)
if(file_version EQUAL -1 OR product_version EQUAL -1)
  message(FATAL_ERROR "the archived program's version information is not ${version}")
endif()
# README.txt is read in Notepad, which before Windows 10 1809 needs CR LF at each line's end.
# (A text read drops CRs: the bytes are read, one "xy " each, and LF looked for after another.)
file(READ "${WORK}/unpacked/README.txt" readme HEX)
string(REGEX REPLACE "(..)" "\\1 " readme "${readme}")
string(REGEX MATCH "(^|([1-9a-f][0-9a-f]|0[0-9a-ce-f]) )0a " bare_line_feed "${readme}")
if(bare_line_feed)
  message(FATAL_ERROR "the archived README.txt has a line that ends in LF alone")
endif()
foreach(text Launchor.html README.txt)
  file(READ "${WORK}/unpacked/${text}" content)
  string(FIND "${content}" "Launchor ${version}" title)
  if(title EQUAL -1 OR content MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "the archived ${text} does not name Launchor ${version} throughout")
  endif()
endforeach()
message(STATUS "archive: ${names}, version ${version}")
