# test_game_host also checks the desktop host and, against a real JVM, the Android host bridge:
# the Java stand-ins for the host application's classes are compiled here, in the package the
# bridge was configured for, and the test program starts the JVM itself. test_game_host_entry
# checks the module's shared library the way the host application loads and starts it.
if(NOT TARGET test_game_host OR NOT TARGET quillora_module)
  return()
endif()

find_package(Java 17 REQUIRED COMPONENTS Development)

get_target_property(host_package quillora_android_host HOST_PACKAGE)
string(REPLACE "/" "." HOST_JAVA_PACKAGE "${host_package}")
set(java_root ${CMAKE_CURRENT_BINARY_DIR}/host_java)
set(java_sources "")
foreach(source ADView ADRewardVideoView ADBannerView QuilloraActivity partial/ADView)
  set(java_file ${java_root}/src/${host_package}/${source}.java)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/java/${source}.java.in ${java_file} @ONLY)
  list(APPEND java_sources ${java_file})
endforeach()
# A folder of classes rather than a jar: the JVM then reads them without its zip code, whose
# buffers the leak checker would blame on us.
set(host_test_classes ${java_root}/classes)
add_custom_command(
  OUTPUT ${java_root}/classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${host_test_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${host_test_classes} ${java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_root}/classes.stamp
  DEPENDS ${java_sources}
  COMMENT "Compiling the Java stand-ins of the host application"
  VERBATIM)
add_custom_target(quillora_host_test_classes DEPENDS ${java_root}/classes.stamp)

target_sources(test_game_host PRIVATE ${PROJECT_SOURCE_DIR}/app/DesktopHost.cpp)
target_link_libraries(test_game_host PRIVATE quillora_android_host ${JAVA_JVM_LIBRARY})
# The JVM finds the native call-backs among the program's own exported symbols.
set_target_properties(test_game_host PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(test_game_host PRIVATE
  QUILLORA_HOST_PACKAGE="${host_package}"
  QUILLORA_HOST_TEST_CLASSPATH="${host_test_classes}")
add_dependencies(test_game_host quillora_host_test_classes)

# The entry's program links nothing of the game but the shared library, the same file the Java
# stand-in of the activity loads: a second copy of the game in the process would be a second set
# of singletons. So its sources stay out of test_game_host, and of the test support only the
# parts that need no engine of their own come in.
get_target_property(host_sources test_game_host SOURCES)
list(FILTER host_sources EXCLUDE REGEX "/tests/game/host/entry/")
set_property(TARGET test_game_host PROPERTY SOURCES ${host_sources})
get_target_property(host_package_jni quillora_android_host HOST_PACKAGE_JNI)
add_executable(test_game_host_entry
  ${CMAKE_CURRENT_LIST_DIR}/entry/AndroidEntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JvmTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/LogCapture.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TempFolder.cpp)
target_include_directories(test_game_host_entry PRIVATE
  $<TARGET_PROPERTY:quillora_android_host,INCLUDE_DIRECTORIES>)
target_link_libraries(test_game_host_entry PRIVATE
  quillora_module ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS} GTest::gtest_main)
target_compile_definitions(test_game_host_entry PRIVATE
  QUILLORA_HOST_PACKAGE="${host_package}"
  QUILLORA_HOST_PACKAGE_JNI_NAME="${host_package_jni}"
  QUILLORA_HOST_TEST_CLASSPATH="${host_test_classes}"
  QUILLORA_MODULE_LIBRARY="$<TARGET_FILE:quillora_module>"
  QUILLORA_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
add_dependencies(test_game_host_entry quillora_host_test_classes assets)
gtest_discover_tests(test_game_host_entry
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  PROPERTIES LABELS game
  DISCOVERY_TIMEOUT 60)
