#include "engine/json/JsonDocument.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace qe {

namespace {

// The iterative parser keeps its state on the heap rather than recursing, so nesting costs no
// stack; this filter in front of the document adds the depth limit, and refuses numbers that
// overflowed to infinity (the reader hands those on as they are).
class CheckingHandler {
public:
    explicit CheckingHandler(rapidjson::Document& document) : document_(document) {}
    // Why the filter stopped the parse; empty when it did not.
    const std::string& refusal() const { return refusal_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) {
        if (std::isfinite(d)) return document_.Double(d);
        refusal_ = "number too big to be stored in a double";
        return false;
    }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.Key(str, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return leave() && document_.EndObject(count); }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return leave() && document_.EndArray(count); }

private:
    bool enter() {
        if (++depth_ <= JsonDocument::MAX_DEPTH) return true;
        refusal_ = "nested deeper than " + std::to_string(JsonDocument::MAX_DEPTH) + " levels";
        return false;
    }
    bool leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& document_;
    int depth_ = 0;
    std::string refusal_;
};

// Without the full-precision flag: that code path reads valid numbers such as 0E40 as huge
// garbage and reads past its tables. The normal path may be off in the last bit, which no
// data of ours can tell.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

void fillError(JsonDocument::ParseError* error, std::string_view text, std::size_t offset,
               std::string reason) {
    if (!error) return;
    error->offset = offset;
    error->line = 1;
    error->column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++error->line;
            error->column = 1;
        } else {
            ++error->column;
        }
    }
    error->reason = std::move(reason);
}

}  // namespace

std::string JsonDocument::ParseError::message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, ParseError* error) {
    auto document = std::make_unique<rapidjson::Document>();
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::ParseResult result;
    std::string refusal;
    auto generator = [&](rapidjson::Document& target) {
        CheckingHandler handler(target);
        rapidjson::Reader reader;
        result = reader.Parse<kParseFlags>(stream, handler);
        refusal = handler.refusal();
        return !result.IsError();
    };
    document->Populate(generator);
    if (result.IsError()) {
        fillError(
            error, text, result.Offset(),
            refusal.empty() ? std::string(rapidjson::GetParseError_En(result.Code())) : refusal);
        return std::nullopt;
    }
    // The reader takes a NUL byte for the end of the text; anything after one is still text.
    if (stream.Tell() != text.size()) {
        fillError(error, text, stream.Tell(), "unexpected data after the root value");
        return std::nullopt;
    }
    return JsonDocument(std::move(document));
}

JsonDocument::JsonDocument(std::unique_ptr<rapidjson::Document> document)
    : document_(std::move(document)) {}

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::root() const {
    return JsonValue(document_.get());
}

}  // namespace qe
