#pragma once
// Converts text between the game's UTF-8 and Java strings without JNI's modified UTF-8.

#include <jni.h>

#include <string>

// JNI's own "UTF" functions speak modified UTF-8: characters outside the BMP come as two
// three-byte halves and NUL as two bytes, and handing them real UTF-8 is undefined. These go
// through UTF-16 instead; anything that cannot be converted becomes U+FFFD.
class JniString {
public:
    JniString() = delete;

    // "" for a null string.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local reference, or null (with the Java exception cleared) when Java is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);

    static std::string utf16ToUtf8(const std::u16string& text);
    static std::u16string utf8ToUtf16(const std::string& text);
};
