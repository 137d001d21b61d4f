# The version is the project() line of CMakeLists.txt and nothing else: from it the build writes
#   generated/launchor_version.hpp  its numbers and texts for the program, its tests and its
#                                   resources (the target launchor_version puts it on the path),
#   version.txt                     the version as users see it, for the scripts,
# and, for Windows, the files that carry it beside the program: the manifest the resources embed,
# the help and the archive's README.txt, each from its NAME.in, where @LAUNCHOR_PRODUCT_TITLE@ and
# the like stand for the values set here.

# What users see is MAJOR.MINOR; the resources count all four parts.
set(LAUNCHOR_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(LAUNCHOR_FILE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(LAUNCHOR_PRODUCT_TITLE "${PROJECT_NAME} ${LAUNCHOR_VERSION}")

set(LAUNCHOR_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/launchor_version.hpp.in
               ${LAUNCHOR_GENERATED}/launchor_version.hpp @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/version.txt CONTENT "${LAUNCHOR_VERSION}\n")
add_library(launchor_version INTERFACE)
target_include_directories(launchor_version INTERFACE ${LAUNCHOR_GENERATED})

if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/app/win32/res/launchor.manifest.in
                 ${LAUNCHOR_GENERATED}/launchor.manifest @ONLY)
  # The help lives beside the program, and the Help button opens it there.
  configure_file(${PROJECT_SOURCE_DIR}/app/help/Launchor.html.in ${CMAKE_BINARY_DIR}/Launchor.html
                 @ONLY)
  # CR LF: Notepad before Windows 10 1809 shows bare LF as one long line.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
endif()
