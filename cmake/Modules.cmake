# Every engine folder is a static library of its own (qe_<folder>), so a folder builds and
# tests without the ones it does not depend on. Sources are globbed: adding a file to a
# folder is enough.
function(qe_module name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(qe_${name} STATIC ${sources})
    target_include_directories(qe_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qe_${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder that has no sources yet still links, as an empty interface.
    add_library(qe_${name} INTERFACE)
    target_include_directories(qe_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(qe_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest program per test folder; every test in it carries the given CTest labels.
function(qe_test folder)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
