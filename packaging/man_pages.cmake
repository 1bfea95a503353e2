# Run at install time (packaging/CMakeLists.txt): each manual page of CORVANE_MAN_SOURCES with the
# folders of the prefix being installed to put in, compressed as Debian keeps manual pages, into
# CORVANE_MAN_OUT, from where the install rules that follow copy them.
file(MAKE_DIRECTORY ${CORVANE_MAN_OUT})
foreach(source IN LISTS CORVANE_MAN_SOURCES)
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  file(READ ${source} page)
  string(REPLACE "@DATADIR@" "${CMAKE_INSTALL_PREFIX}/${CORVANE_DATADIR}" page "${page}")
  string(REPLACE "@BINDIR@" "${CMAKE_INSTALL_PREFIX}/bin" page "${page}")
  string(REPLACE "@PRIVATE_LIBDIR@" "${CMAKE_INSTALL_PREFIX}/${CORVANE_PRIVATE_LIBDIR}" page
                 "${page}")
  file(WRITE ${CORVANE_MAN_OUT}/${name} "${page}")
  execute_process(COMMAND gzip -9nf ${CORVANE_MAN_OUT}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${CORVANE_MAN_OUT}/${name} failed")
  endif()
endforeach()
