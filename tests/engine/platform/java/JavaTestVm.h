#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/java/JavaVm.h"

// Starts the process's JVM (with JNI checking on, so misuse and local-reference growth are reported)
// or skips the test when this machine has no Java runtime.
class JavaVmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (engine::java::JavaVm::FindLibrary().empty())
            GTEST_SKIP() << "no Java runtime here (set JAVA_HOME or install default-jdk-headless)";
        ::setenv("VOLKARAN_JVM_OPTIONS", "-Xcheck:jni", 0);
        std::string error;
        ASSERT_TRUE(engine::java::JavaVm::Start("", error)) << error;
        env = engine::java::JavaVm::Env();
        ASSERT_NE(env, nullptr);
    }

    JNIEnv* env = nullptr;
};
