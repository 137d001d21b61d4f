# launchor_floor(NAME SOURCES... [BELOW LIBRARIES...])
#
# Builds the floor NAME (the folder of that name) as the static library launchor_NAME, linked to
# the libraries of the floors below it. Its headers are seen through a folder of its own in the
# build tree that holds only a link to NAME/, so a library sees the headers of its own floor and of
# those it links, and no others: an include of a higher floor's header is "No such file".
function(launchor_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 FLOOR "" "" "BELOW")
  set(target launchor_${name})
  add_library(${target} STATIC ${FLOOR_UNPARSED_ARGUMENTS})
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${name} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC launchor_warnings launchor_no_rtti ${FLOOR_BELOW})
endfunction()
