/*
 * Converts in both directions by way of single code points: decodeUtf8 and appendUtf16 lead
 * towards Java, the surrogate handling in utf16ToUtf8 and appendUtf8 lead back. toUtf8 and toJava
 * wrap these with the JNI calls that copy the UTF-16 units out of or into a Java string. Bad input
 * never stops a conversion; it is replaced and decoding goes on behind it.
 */
#include "game/host/android/JniString.h"

#include <vector>

#include "engine/base/Log.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends one to four bytes depending on the size of c. U+20AC takes the three-byte branch and
// gives E2 82 AC. Callers must have replaced surrogates beforehand, since they would be encoded
// here like other values.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Code points above U+FFFF become a pair holding 10 bits each: U+1F600 leaves 0xF600,
        // which gives D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point starting at text[i], advancing i past it. A malformed sequence (a stray
// continuation byte, a cut-off or over-long sequence, an encoded surrogate or a value above
// U+10FFFF) yields U+FFFD and consumes one byte, so the next character still decodes.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The sequence's length, the lead byte's payload, and the smallest value that needs it.
    int length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before the continuation bytes are read, so the loop below cannot run past the end of
    // the text.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The over-long pair C0 80 decodes to 0, below the smallest value 0x80, and is refused. As one
    // byte is consumed, the 80 is then refused as a stray byte, giving two U+FFFD.
    if (c < smallest || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

}  // namespace

std::string JniString::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i skips the low half, which would otherwise be read as a
            // stray one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string JniString::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for the whole result: no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}

std::string JniString::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return "";
    std::vector<jchar> chars(static_cast<std::size_t>(length));
    // Copies the units into the vector, so there is no borrowed buffer to release afterwards.
    env->GetStringRegion(text, 0, length, chars.data());
    return utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}

jstring JniString::toJava(JNIEnv* env, const std::string& text) {
    const std::u16string chars = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed along, so a NUL inside the text does not cut the string short.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(chars.data()),
                                    static_cast<jsize>(chars.size()));
    if (!result) {
        env->ExceptionClear();
        qe::logWarning("JniString: no memory for a Java string of " + std::to_string(chars.size()) +
                       " characters");
    }
    return result;
}
