# The Android host bridge: the game's host calls to the host application's Java classes, and the
# native call-backs those classes make. It needs nothing but a jni.h, so the desktop builds it
# against the JDK's and tests it with a real JVM.
set(QUILLORA_HOST_PACKAGE "org/quillora/game" CACHE STRING
    "Java package of the host classes ADView, ADRewardVideoView and ADBannerView (a/b/c or a.b.c)")

string(REPLACE "." "/" host_package "${QUILLORA_HOST_PACKAGE}")
if(NOT host_package MATCHES "^[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_]*)*$")
  message(FATAL_ERROR "QUILLORA_HOST_PACKAGE \"${QUILLORA_HOST_PACKAGE}\" is no Java package")
endif()
# JNI's naming rule for native methods: each "_" is written "_1", then each "/" becomes "_".
string(REPLACE "_" "_1" host_package_jni "${host_package}")
string(REPLACE "/" "_" host_package_jni "${host_package_jni}")

if(NOT ANDROID)
  # The JDK that javac belongs to, unless JAVA_HOME names one.
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_package(Java 17 COMPONENTS Development)
    if(Java_JAVAC_EXECUTABLE)
      file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac_path)
      cmake_path(GET javac_path PARENT_PATH javac_bin)
      cmake_path(GET javac_bin PARENT_PATH JAVA_HOME)
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
  if(NOT JNI_FOUND)
    set(JNI_INCLUDE_DIRS /usr/lib/jvm/java-17-openjdk-amd64/include
                         /usr/lib/jvm/java-17-openjdk-amd64/include/linux)
    if(NOT EXISTS /usr/lib/jvm/java-17-openjdk-amd64/include/jni.h)
      message(FATAL_ERROR "No jni.h: install openjdk-17-jdk-headless or set JAVA_HOME")
    endif()
  endif()
endif()

# Objects, not an archive: nothing in the game calls the native entry and call-backs, so a
# static link would drop them.
add_library(quillora_android_host OBJECT ${android_sources})
target_include_directories(quillora_android_host PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(quillora_android_host PUBLIC quillora_game)
if(ANDROID)
  target_link_libraries(quillora_android_host PUBLIC log)
endif()
target_compile_definitions(quillora_android_host PRIVATE
  QUILLORA_HOST_PACKAGE="${host_package}"
  QUILLORA_HOST_PACKAGE_JNI=${host_package_jni})
# For the tests, which build Java classes in the same package and look the exports up.
set_target_properties(quillora_android_host PROPERTIES
  HOST_PACKAGE "${host_package}"
  HOST_PACKAGE_JNI "${host_package_jni}")

# The module as the host application loads it, libquillora.so: the bridge, the game and the
# engine, every object of them and not only what the bridge reaches, since the frame loop that
# launches the application object is the engine's and runs from the host's main function. What
# goes into it is position-independent.
add_library(quillora_module SHARED)
set_target_properties(quillora_module PROPERTIES OUTPUT_NAME quillora)
target_link_libraries(quillora_module PRIVATE quillora_android_host)
get_target_property(engine_parts qengine INTERFACE_LINK_LIBRARIES)
set(module_archives "")
foreach(part IN LISTS engine_parts ITEMS quillora_game quillora_android_host)
  get_target_property(part_type ${part} TYPE)
  if(part_type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
    set_target_properties(${part} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(part_type STREQUAL "STATIC_LIBRARY")
    list(APPEND module_archives $<TARGET_FILE:${part}>)
  endif()
endforeach()
# A device's loader refuses a library with unresolved symbols; say so at link time instead.
target_link_options(quillora_module PRIVATE
  LINKER:--no-undefined LINKER:--whole-archive ${module_archives} LINKER:--no-whole-archive)

