#pragma once
// A test on the Java VM of a host test program, which runs the Java stand-ins of the host
// application's classes under -Xcheck:jni.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

namespace qe::test {

// Every test starts with nothing recorded by the Java ADView and ends with no Java exception
// pending and nothing printed by the VM (-Xcheck:jni reports misuse of JNI there).
class JvmTest : public ::testing::Test {
public:
    // The VM, started on first use on the stand-ins' class folder; null if it did not start. A
    // process can create only one, so every test of the program shares it.
    static JavaVM* vm();

protected:
    void SetUp() override;
    void TearDown() override;

    // A stand-in class by its name inside the host package ("ADView", "partial/ADView"), as a
    // new local reference; null, with a test failure, when it is missing.
    jclass findClass(const std::string& name);
    // Calls a static void method of a stand-in; a Java exception is a test failure.
    void callJava(const std::string& cls, const char* method);
    // The calls the Java ADView recorded since the last look, one a line.
    std::string takeCalls();

    // The test's thread, which created the VM.
    JNIEnv* env = nullptr;
};

}  // namespace qe::test
