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

# Objects, not an archive: nothing in the game calls the native call-backs, so a static link
# would drop them.
add_library(quillora_android_host OBJECT ${android_sources})
target_include_directories(quillora_android_host PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(quillora_android_host PUBLIC quillora_game)
target_compile_definitions(quillora_android_host PRIVATE
  QUILLORA_HOST_PACKAGE="${host_package}"
  QUILLORA_HOST_PACKAGE_JNI=${host_package_jni})
# For the tests, which build Java classes in the same package.
set_target_properties(quillora_android_host PROPERTIES HOST_PACKAGE "${host_package}")

