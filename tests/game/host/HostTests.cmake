# test_game_host also checks the desktop host and, against a real JVM, the Android host bridge:
# the Java stand-ins for the host application's classes are compiled here, in the package the
# bridge was configured for, and the test program starts the JVM itself.
if(NOT TARGET test_game_host OR NOT TARGET quillora_android_host)
  return()
endif()

find_package(Java 17 REQUIRED COMPONENTS Development)

get_target_property(host_package quillora_android_host HOST_PACKAGE)
string(REPLACE "/" "." HOST_JAVA_PACKAGE "${host_package}")
set(java_root ${CMAKE_CURRENT_BINARY_DIR}/host_java)
set(java_sources "")
foreach(source ADView ADRewardVideoView ADBannerView partial/ADView)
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
