# Adds each listed folder that has a CMakeLists.txt of its own.
function(corvane_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# corvane_library(NAME SOURCES ... [DEPS ...]): the library of one folder; headers are included
# from the repository root ("platform/files/files.h"). A platform folder (platform_<folder>)
# becomes part of the one shared platform library, so that the program and the control library
# share one copy of its tables (drives, form handles, regions); its name then stands for that
# shared library. Every other folder is a static, position-independent library.
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(name MATCHES "^platform_")
    add_library(${name}_obj OBJECT ${ARG_SOURCES})
    target_include_directories(${name}_obj PUBLIC ${PROJECT_SOURCE_DIR})
    set(outside "")
    foreach(dep IN LISTS ARG_DEPS)
      if(NOT dep MATCHES "^platform_")
        list(APPEND outside ${dep})
      endif()
    endforeach()
    target_link_libraries(${name}_obj PUBLIC ${outside})
    target_link_libraries(corvane_platform PRIVATE ${name}_obj)
    target_link_libraries(corvane_platform PUBLIC ${outside})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE corvane_platform)
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# corvane_test(NAME SOURCES ... [LIBS ...] [PROPERTIES ...]): a GoogleTest program registered with
# CTest, each test with the given CTest properties too. Every test runs without a display (Qt's
# offscreen platform) and sandboxes its own drive table.
function(corvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "CORVANE_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data"
               ${ARG_PROPERTIES}
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
