# The README as it is installed: what only a source tree has (building,
# testing, the Makefile's targets and the build directory's paths) stands
# between <!-- source --> and <!-- /source --> and is left out, and what
# only the installed copy says stands in <!-- installed: ... --> and is
# shown. Run at build time:
#   cmake -DREADME=FILE -DOUTPUT=FILE -P installed_readme.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${README} text)
set(installed "")
while(TRUE)
  string(FIND "${text}" "<!-- source -->" source)
  string(FIND "${text}" "<!-- installed:\n" shown)
  if(source LESS 0 AND shown LESS 0)
    break()
  endif()
  # The first of the two parts, with its markers.
  if(source LESS 0 OR (shown GREATER_EQUAL 0 AND shown LESS source))
    set(begin ${shown})
    set(keep TRUE)
    set(open "<!-- installed:\n")
    set(close "\n-->\n")
    set(unclosed "an <!-- installed: block without its end")
  else()
    set(begin ${source})
    set(keep FALSE)
    set(open "<!-- source -->")
    set(close "<!-- /source -->")
    set(unclosed "a <!-- source --> without its <!-- /source -->")
  endif()
  string(SUBSTRING "${text}" 0 ${begin} before)
  string(APPEND installed "${before}")
  string(LENGTH "${open}" length)
  math(EXPR from "${begin} + ${length}")
  string(SUBSTRING "${text}" ${from} -1 text)
  string(FIND "${text}" "${close}" end)
  if(end LESS 0)
    message(FATAL_ERROR "${README}: ${unclosed}")
  endif()
  # A part that holds the opening of another has lost its own end (a
  # marker split by a re-wrap is no marker): the cut would run on and take
  # the text between them with it.
  string(SUBSTRING "${text}" 0 ${end} inside)
  string(FIND "${inside}" "${open}" again)
  if(again GREATER_EQUAL 0)
    message(FATAL_ERROR "${README}: ${unclosed} before the next one")
  endif()
  string(LENGTH "${close}" length)
  math(EXPR from "${end} + ${length}")
  if(keep)
    # Shown, with the line end before its closing marker.
    string(APPEND installed "${inside}\n")
  else()
    # Left out; a part that stood on lines of its own goes with its line end.
    string(SUBSTRING "${text}" ${from} 1 next)
    if(next STREQUAL "\n" AND (installed MATCHES "\n$" OR installed STREQUAL ""))
      math(EXPR from "${from} + 1")
    endif()
  endif()
  string(SUBSTRING "${text}" ${from} -1 text)
endwhile()
string(APPEND installed "${text}")
file(WRITE ${OUTPUT} "${installed}")
