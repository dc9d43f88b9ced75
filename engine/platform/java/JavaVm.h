#pragma once
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java {

// The process's one Java virtual machine, started on demand. The JVM library is opened only when a
// start is asked for, so a build without a Java runtime on the machine runs as before.
class JavaVm {
  public:
    // The engine's Java player class and its static field holding the host's current activity.
    static constexpr const char* PlayerClass = "volkaran.engine.GamePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";

    // Starts the VM with this class path (folders or archives joined by ':') plus the engine's own
    // classes; VOLKARAN_JVM_OPTIONS adds options of the JVM's own. A JVM cannot be started twice in a
    // process: later calls answer the running one. False with the reason when no VM can run here.
    static bool Start(const std::string& classPath, std::string& error);
    static bool Running();
    // The calling thread's JNI environment, attaching the thread (as a daemon) first; the attachment
    // ends with the thread. nullptr when no VM runs.
    static JNIEnv* Env();
    // How long the start took, in milliseconds (0 until a start succeeded).
    static double StartMilliseconds();
    // Where the build put the engine's compiled Java classes.
    static std::string EngineClassDir();

    // Clears a pending Java exception and logs it as an error naming what was being done. True when
    // there was one; the caller then answers its default result.
    static bool CatchException(JNIEnv* env, std::string_view what);
    // The JVM library that would be opened: $JAVA_HOME's, else the system's default Java; "" if none.
    static std::string FindLibrary();
};

}  // namespace engine::java
