# The layer check: every #include "FOLDER/..." (or <FOLDER/...>) of the
# code of every folder of doc/layers.txt, testing/ among them, must be the
# folder's own or allowed by an arrow there; every arrow must point down,
# and be taken by at least one include, so that the file says no more than
# the code does. Every such file also holds its code in namespace norvane,
# but for a program's main(), which uses it; and only a program's main()
# and testing/ name the standard streams (<iostream>, <fstream>): the rest
# reads and writes through the console and disk seams, or through a stream
# it is handed. Tests (*_test.cc, *_test.h) include what they test. Run as
# a test:
#   cmake -DSOURCE_DIR=DIR -P check_layers.cmake
set(rules_file ${SOURCE_DIR}/doc/layers.txt)
file(STRINGS ${rules_file} rule_lines)
set(folders "")
set(problems "")
foreach(line IN LISTS rule_lines)
  if(line MATCHES "^([a-z]+):")
    list(APPEND folders ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([a-z]+) -> ([a-z]+) +[^ ]")
    set(from ${CMAKE_MATCH_1})
    set(to ${CMAKE_MATCH_2})
    list(FIND folders ${from} from_rank)
    list(FIND folders ${to} to_rank)
    if(from_rank LESS 0 OR to_rank LESS 0)
      string(APPEND problems "doc/layers.txt: ${from} -> ${to} names a folder not listed\n")
    elseif(NOT to_rank LESS from_rank)
      string(APPEND problems "doc/layers.txt: ${from} -> ${to} points up\n")
    endif()
    list(APPEND allowed_${from} ${to})
    list(APPEND arrows "${from}->${to}")
  elseif(line MATCHES "^[a-z]")
    string(APPEND problems "doc/layers.txt: cannot read \"${line}\"\n")
  endif()
endforeach()

set(checked 0)
set(taken "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.c)
  foreach(source IN LISTS sources)
    if(source MATCHES "_test\\.(h|cc)$")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(READ ${SOURCE_DIR}/${source} text)
    string(FIND "${text}" "namespace norvane {" opened)
    string(FIND "${text}" "using namespace norvane;" used)
    string(FIND "${text}" "int main(" entry)
    if(opened LESS 0 AND (used LESS 0 OR entry LESS 0))
      string(APPEND problems "${source}: its code is not in namespace norvane\n")
    endif()
    if(entry LESS 0 AND NOT folder STREQUAL "testing" AND text MATCHES
                                                          "#include <(iostream|fstream)>")
      string(APPEND problems "${source}: includes <${CMAKE_MATCH_1}>; files are read and "
                             "written through the disk seam, text through the console\n")
    endif()
    # A folder's header in angle brackets is held to the same arrows.
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(include IN LISTS includes)
      if(NOT include MATCHES "[\"<]([^\">/]+)/[^\">]*[\">]")
        continue()
      endif()
      set(to ${CMAKE_MATCH_1})
      list(FIND folders ${to} project_folder)
      if(to STREQUAL folder OR project_folder LESS 0)
        continue()
      endif()
      list(FIND allowed_${folder} ${to} found)
      if(found LESS 0)
        string(STRIP "${include}" shown)
        string(APPEND problems
               "${source}: ${shown}: ${folder}/ may not include ${to}/ (doc/layers.txt)\n")
      else()
        list(APPEND taken "${folder}->${to}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(arrow IN LISTS arrows)
  list(FIND taken ${arrow} found)
  if(found LESS 0)
    string(REPLACE "->" " -> " shown ${arrow})
    string(APPEND problems "doc/layers.txt: ${shown} is taken by no include; "
                           "remove the arrow, or include what it allows\n")
  endif()
endforeach()

if(checked EQUAL 0)
  string(APPEND problems "no product code found under ${SOURCE_DIR}\n")
endif()
if(problems)
  # Indented, so that each problem stays on one line as CMake prints it.
  string(REGEX REPLACE "([^\n]+)" "  \\1" problems "${problems}")
  message(FATAL_ERROR "Includes against the layers:\n${problems}")
endif()
list(LENGTH arrows arrow_count)
message(STATUS "${checked} files include only what their layer allows, in namespace norvane, "
               "and each of the ${arrow_count} arrows is taken")
