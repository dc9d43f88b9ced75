# Java interop: the engine embeds a JVM through JNI, loaded with dlopen only when the host bridge is
# asked for. The build needs the JNI headers and javac (Debian's default-jdk-headless); without them
# the interop sources are left out and the host bridge reports itself unavailable.

set(VOLKARAN_JAVA_HOME_HINTS $ENV{JAVA_HOME} /usr/lib/jvm/default-java)
find_path(VOLKARAN_JNI_INCLUDE jni.h HINTS ${VOLKARAN_JAVA_HOME_HINTS} PATH_SUFFIXES include NO_DEFAULT_PATH)
find_program(VOLKARAN_JAVAC javac HINTS ${VOLKARAN_JAVA_HOME_HINTS} PATH_SUFFIXES bin)
# The engine's own Java classes (its player and invocation handler), always on the VM's class path,
# and the reference host SDK, a class path of its own to name with --host-classpath.
set(VOLKARAN_JAVA_CLASS_DIR ${CMAKE_BINARY_DIR}/java)
set(VOLKARAN_HOST_CLASS_DIR ${CMAKE_BINARY_DIR}/host)

file(GLOB VOLKARAN_JNI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/platform/java/*.cpp
  ${CMAKE_SOURCE_DIR}/sdk/host/AndroidBridge.cpp
  ${CMAKE_SOURCE_DIR}/sdk/host/AndroidCall.cpp)

option(VOLKARAN_JAVA "Build the Java interop when a JDK is found" ON)

if(VOLKARAN_JAVA AND VOLKARAN_JNI_INCLUDE AND EXISTS ${VOLKARAN_JNI_INCLUDE}/linux/jni_md.h AND VOLKARAN_JAVAC)
  set(VOLKARAN_HAS_JNI ON)
  message(STATUS "Java interop: JNI headers in ${VOLKARAN_JNI_INCLUDE}, javac ${VOLKARAN_JAVAC}")
  target_include_directories(volkaran_engine SYSTEM PUBLIC ${VOLKARAN_JNI_INCLUDE} ${VOLKARAN_JNI_INCLUDE}/linux)
  target_compile_definitions(volkaran_engine PUBLIC VOLKARAN_HAS_JNI=1
    VOLKARAN_JAVA_CLASS_DIR="${VOLKARAN_JAVA_CLASS_DIR}" VOLKARAN_HOST_CLASS_DIR="${VOLKARAN_HOST_CLASS_DIR}")
  target_link_libraries(volkaran_engine PUBLIC ${CMAKE_DL_LIBS})

  file(GLOB_RECURSE engine_java_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/java/src/*.java)
  file(GLOB_RECURSE host_java_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sdk/host/java/*.java)
  # The reference host answers the configuration document and the device header of the test
  # deployment, read from the one deployment file.
  file(READ ${CMAKE_SOURCE_DIR}/content/config/deployment.json deployment)
  string(JSON HOST_CONFIG_DOCUMENT GET "${deployment}" test config)
  string(JSON HOST_HEADER GET "${deployment}" header test)
  string(REGEX REPLACE "[\r\n]+ *" "" HOST_CONFIG_DOCUMENT "${HOST_CONFIG_DOCUMENT}")
  string(REGEX REPLACE "[\r\n]+ *" "" HOST_HEADER "${HOST_HEADER}")
  configure_file(${CMAKE_SOURCE_DIR}/sdk/host/java/reference-host.properties.in
    ${VOLKARAN_HOST_CLASS_DIR}/reference-host.properties @ONLY)
  file(COPY ${CMAKE_SOURCE_DIR}/sdk/host/java/META-INF DESTINATION ${VOLKARAN_HOST_CLASS_DIR})

  set(engine_stamp ${CMAKE_BINARY_DIR}/java-engine.stamp)
  set(host_stamp ${CMAKE_BINARY_DIR}/java-host.stamp)
  set(javac_flags -nowarn -encoding UTF-8 --release 11)
  add_custom_command(OUTPUT ${engine_stamp}
    COMMAND ${VOLKARAN_JAVAC} ${javac_flags} -d ${VOLKARAN_JAVA_CLASS_DIR} ${engine_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${engine_stamp}
    DEPENDS ${engine_java_sources}
    COMMENT "Compiling the engine's Java classes"
    VERBATIM)
  add_custom_command(OUTPUT ${host_stamp}
    COMMAND ${VOLKARAN_JAVAC} ${javac_flags} -cp ${VOLKARAN_JAVA_CLASS_DIR} -d ${VOLKARAN_HOST_CLASS_DIR}
      ${host_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${host_stamp}
    DEPENDS ${host_java_sources} ${engine_stamp}
    COMMENT "Compiling the reference host SDK"
    VERBATIM)
  add_custom_target(volkaran_java ALL DEPENDS ${engine_stamp} ${host_stamp})
  add_dependencies(volkaran_engine volkaran_java)
else()
  set(VOLKARAN_HAS_JNI OFF)
  message(STATUS "Java interop: no JDK found (install default-jdk-headless); the host bridge is left out")
  target_compile_definitions(volkaran_engine PUBLIC VOLKARAN_HAS_JNI=0)
  set_source_files_properties(${VOLKARAN_JNI_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)
endif()

# The tests that run over a real JVM, labelled "jvm"; called from tests/CMakeLists.txt.
function(volkaran_jvm_tests)
  if(NOT VOLKARAN_HAS_JNI)
    add_test(NAME jvm_tests_skipped
      COMMAND ${CMAKE_COMMAND} -E echo "jvm tests skipped: no JDK was found when the build was configured")
    set_tests_properties(jvm_tests_skipped PROPERTIES LABELS jvm SKIP_REGULAR_EXPRESSION "skipped")
    return()
  endif()
  # Under the thread sanitizer the JVM's own file and socket work is not ours to report. Under the
  # address sanitizer the JVM keeps SIGSEGV for its null checks and safepoints, and its threads outlive
  # the leak check (whose tracer cannot stop them). One variable per build: gtest_discover_tests would
  # split a list of two at its semicolon and drop the second.
  set(jvm_environment "")
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,]*thread")
    set(jvm_environment ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/java/tsan-jvm.supp")
  elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,]*address")
    set(jvm_environment ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
  endif()
  foreach(pair "engine;engine/platform/java;volkaran_engine" "sdk;sdk/host;volkaran_sdk")
    list(GET pair 0 layer)
    list(GET pair 1 dir)
    list(GET pair 2 lib)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_executable(jvm_${layer}_tests ${sources})
    target_link_libraries(jvm_${layer}_tests PRIVATE ${lib} volkaran_test_support GTest::gtest GTest::gtest_main)
    target_include_directories(jvm_${layer}_tests PRIVATE ${CMAKE_BINARY_DIR}/include/${layer} ${CMAKE_CURRENT_SOURCE_DIR})
    volkaran_test_paths(jvm_${layer}_tests)
    gtest_discover_tests(jvm_${layer}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS jvm ${jvm_environment})
  endforeach()
endfunction()
