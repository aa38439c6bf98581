/*
 * Starts one Java VM and puts checks around each test that runs on it. SetUp fetches the thread's
 * JNI environment and empties two records, the calls noted by the Java ADView and the text printed
 * by the VM. TearDown then requires that no exception is pending and that the VM printed nothing.
 * The printed text arrives through a hook given to the VM at creation and gathers in one string
 * behind a mutex.
 */
#include "tests/game/host/JvmTest.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

// The JVM lives until the process ends and frees nothing on the way out; under LeakSanitizer
// that is what it reports, and nothing of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

namespace qe::test {

namespace {

std::mutex jvmOutputMutex;
std::string jvmOutput;

jint collectJvmOutput(FILE*, const char* format, va_list args) {
    char line[2048];
    // A message longer than 2047 characters is cut in the record, but the full length is returned,
    // as vfprintf would.
    const int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    jvmOutput += line;
    return length;
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    return std::exchange(jvmOutput, "");
}

}  // namespace

JavaVM* JvmTest::vm() {
    // The initializer runs once, so a failed start is remembered as null and not tried again.
    static JavaVM* created = [] {
        // The options point into this string, so it has to live until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + QUILLORA_HOST_TEST_CLASSPATH;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(collectJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* started = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return started;
    }();
    return created;
}

void JvmTest::SetUp() {
    ASSERT_NE(vm(), nullptr) << "the JVM did not start";
    ASSERT_EQ(vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
    // In this order, whatever the VM prints during takeCalls is dropped too.
    takeCalls();
    takeJvmOutput();
}

void JvmTest::TearDown() {
    // TearDown also runs after a failed assertion in SetUp, when env may still be null.
    if (!env) return;
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
    EXPECT_EQ(takeJvmOutput(), "") << "the JVM complained";
}

jclass JvmTest::findClass(const std::string& name) {
    jclass found = env->FindClass((std::string(QUILLORA_HOST_PACKAGE) + "/" + name).c_str());
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void JvmTest::callJava(const std::string& cls, const char* method) {
    jclass found = findClass(cls);
    if (!found) return;
    jmethodID id = env->GetStaticMethodID(found, method, "()V");
    EXPECT_NE(id, nullptr) << method;
    if (id) {
        env->CallStaticVoidMethod(found, id);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
    }
    // A failed GetStaticMethodID leaves an exception pending as well, so this is cleared on both
    // paths.
    env->ExceptionClear();
    env->DeleteLocalRef(found);
}

std::string JvmTest::takeCalls() {
    jclass found = findClass("ADView");
    if (!found) return "";
    jmethodID id = env->GetStaticMethodID(found, "takeCalls", "()Ljava/lang/String;");
    EXPECT_NE(id, nullptr) << "ADView.takeCalls";
    std::string calls;
    if (id) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(found, id));
        EXPECT_FALSE(env->ExceptionCheck());
        if (text) {
            const char* chars = env->GetStringUTFChars(text, nullptr);
            calls = chars;
            env->ReleaseStringUTFChars(text, chars);
            env->DeleteLocalRef(text);
        }
    }
    env->ExceptionClear();
    env->DeleteLocalRef(found);
    return calls;
}

}  // namespace qe::test
