# Run by CPack in the staging tree of each package, before it is built:
# compresses the man pages of every installed program and, for the Debian
# package, adds the changelog as Debian keeps it, beside the copyright, and
# says that norvane is linked statically on purpose.
find_program(GZIP gzip REQUIRED)
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})

file(GLOB_RECURSE installed LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS installed)
  if(file MATCHES "/man/man[1-9]/[^/]+\\.[1-9]$")
    execute_process(COMMAND ${GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

if(CPACK_GENERATOR STREQUAL "DEB")
  file(GLOB_RECURSE copyrights "${root}/*/${NORVANE_DOCDIR}/copyright")
  foreach(copyright IN LISTS copyrights)
    get_filename_component(docdir ${copyright} DIRECTORY)
    file(COPY_FILE ${NORVANE_CHANGELOG} ${docdir}/changelog)
    execute_process(COMMAND ${GZIP} -9nf ${docdir}/changelog COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  if(NORVANE_STATIC_PROGRAM)
    # Measured: the shared C and C++ runtimes cost a whole run about half
    # as much again as the least a careful tool does (bench/whole_run.py).
    file(GLOB programs "${root}/*/bin/norvane")
    foreach(program IN LISTS programs)
      get_filename_component(prefix ${program} DIRECTORY)
      get_filename_component(prefix ${prefix} DIRECTORY)
      file(WRITE ${prefix}/share/lintian/overrides/norvane
           "# Linked statically on purpose, for the speed of a whole run.\n"
           "norvane: statically-linked-binary [usr/bin/norvane]\n")
    endforeach()
  endif()
endif()
