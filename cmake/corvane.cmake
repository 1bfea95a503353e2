# Adds each listed folder that has a CMakeLists.txt of its own.
function(corvane_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# corvane_no_undefined(TARGET): the shared library TARGET must find every symbol it needs when it
# is linked, not when a program loads it. Under clang's sanitizers (the sanitizer and fuzz builds)
# the sanitizers' runtime comes with the executable that loads the library, so its symbols are
# left to be found then.
function(corvane_no_undefined target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (CORVANE_SANITIZE OR CORVANE_FUZZ))
    return()
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()

# corvane_library(NAME SOURCES ... [DEPS ...] [DESKTOP ... [DESKTOP_DEPS ...]]): the library of one
# folder; headers are included from the repository root ("platform/files/files.h"). A platform
# folder (platform_<folder>) becomes part of the shared platform libraries, so that the program and
# the control library share one copy of its tables (drives, form handles, regions); its name then
# stands for them. Its SOURCES go to corvane_platform, which the command line loads and which
# needs no window system; its DESKTOP sources, those that draw or talk to the desktop (Qt Gui and
# Widgets, libcurl), go to corvane_desktop, which only a shown window and the control library
# load. A platform folder with DESKTOP sources alone stands for corvane_desktop. Every other
# folder is a static, position-independent library.
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;DESKTOP;DESKTOP_DEPS" ${ARGN})
  if(name MATCHES "^platform_")
    if(ARG_SOURCES)
      corvane_platform_part(${name}_obj corvane_platform "${ARG_SOURCES}" "${ARG_DEPS}")
    endif()
    if(ARG_DESKTOP)
      corvane_platform_part(${name}_desktop_obj corvane_desktop "${ARG_DESKTOP}"
                            "${ARG_DEPS};${ARG_DESKTOP_DEPS}")
    endif()
    add_library(${name} INTERFACE)
    if(ARG_SOURCES)
      target_link_libraries(${name} INTERFACE corvane_platform)
    else()
      target_link_libraries(${name} INTERFACE corvane_desktop)
    endif()
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The objects of one part of a platform folder, added to the shared library `into`, with the
# outside libraries among `deps` (the other platform folders are in the same library already).
function(corvane_platform_part objects into sources deps)
  add_library(${objects} OBJECT ${sources})
  target_include_directories(${objects} PUBLIC ${PROJECT_SOURCE_DIR})
  set(outside "")
  foreach(dep IN LISTS deps)
    if(dep AND NOT dep MATCHES "^platform_")
      list(APPEND outside ${dep})
    endif()
  endforeach()
  target_link_libraries(${objects} PUBLIC ${outside})
  target_link_libraries(${into} PRIVATE ${objects})
  target_link_libraries(${into} PUBLIC ${outside})
endfunction()

# corvane_test(NAME SOURCES ... [LIBS ...] [PROPERTIES ...]): a GoogleTest program registered with
# CTest, each test with the given CTest properties too. Every test runs without a display (Qt's
# offscreen platform) and sandboxes its own drive table.
function(corvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The tag control loads the ID3v2 reader library when a song has no ID3v1 tag.
  if(TARGET corvane_id3v2)
    add_dependencies(${name} corvane_id3v2)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "CORVANE_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data"
               ${ARG_PROPERTIES}
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
