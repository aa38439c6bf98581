// The promotion client's fixed tables and its readers of outside input, case by case.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "game/promo/KVADManager.h"
#include "game/promo/KVAppIconDecoder.h"
#include "game/promo/KVAppLink.h"
#include "game/promo/KVAppListReader.h"
#include "game/promo/KVAppManager.h"
#include "tests/support/TempFolder.h"

namespace {

// The service's country table as its documentation writes it, row after row, in its order.
const char* const kCountryTableText =
    "CN zh-CN, TW zh-TW, HK zh-HK, MO zh-MO, AL sq-AL, DZ ar-DZ, BH ar-BH, EG ar-EG, IQ ar-IQ, "
    "JO ar-JO, KW ar-KW, LB ar-LB, LY ar-LY, MA ar-MA, OM ar-OM, QA ar-QA, SA ar-SA, TN ar-TN, "
    "AE ar-AE, YE ar-YE, AM hy-AM, BY be-BY, BG bg-BG, BD bn-BD, HR hr-HR, CZ cs-CZ, DK da-DK, "
    "MV div-MV, NL nl-NL, AU en-AU, BZ en-BZ, CB en-CB, IE en-IE, JM en-JM, NZ en-NZ, PH en-PH, "
    "TT en-TT, GB en-GB, US en-US, ZW en-ZW, EE et-EE, FO fo-FO, IR fa-IR, AF fa_AF, FR fr-FR, "
    "MC fr-MC, GE ka-GE, AT de-AT, DE de-DE, LI de-LI, GR el-GR, IL he-IL, HU hu-HU, IS is-IS, "
    "ID id-ID, IT it-IT, JP ja-JP, KR ko-KR, LV lv-LV, LT lt-LT, MK mk-MK, BN ms-BN, MY ms-MY, "
    "MN mn-MN, PL pl-PL, BR pt-BR, PT pt-PT, RO ro-RO, SK sk-SK, SI sl-SI, AR es-AR, BO es-BO, "
    "CL es-CL, CO es-CO, CR es-CR, DO es-DO, EC es-EC, SV es-SV, GT es-GT, HN es-HN, MX es-MX, "
    "NI es-NI, PA es-PA, PY es-PY, PE es-PE, PR es-PR, ES es-ES, UY es-UY, VE es-VE, KE sw-KE, "
    "SE sv-SE, TH th-TH, TR tr-TR, UA uk-UA, PK ur-PK, UZ uz-UZ, VN vi-VN";
// Sent unchanged, as the bare code.
const char* const kBareCountries = "SG, IN, ZA, SY, BE, CA, FI, LU, CH, KZ, NO, RU";

// Turns both texts into pairs of code and value so that the test walks one list: "CN zh-CN,"
// becomes CN with zh-CN, and "SG," becomes SG with SG. Reading with >> splits at blanks and leaves
// the comma on the word, so it is cut off here; the last entry of each text has none.
std::vector<std::pair<std::string, std::string>> tableRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream mapped(kCountryTableText);
    std::string code, value;
    while (mapped >> code >> value) {
        if (value.back() == ',') value.pop_back();
        rows.emplace_back(code, value);
    }
    std::istringstream bare(kBareCountries);
    while (bare >> code) {
        if (code.back() == ',') code.pop_back();
        rows.emplace_back(code, code);
    }
    return rows;
}

TEST(KVCountryTable, EveryRowOfTheTableGivesItsValue) {
    const auto rows = tableRows();
    // There are 97 mapped rows and 12 bare ones. The count guards the parsing itself, since a text
    // that was split wrongly or read as empty would leave the loop below checking too little.
    ASSERT_EQ(rows.size(), 109u);
    for (const auto& [code, value] : rows) {
        EXPECT_EQ(KVADManager::countryCodeFor(code), value) << "host country " << code;
    }
}

// The lookup wants the exact two capital letters. Lower case, a leading blank, a code cut short or
// too long, and even a value from the table such as fa_AF all give other, as does an empty
// country.
TEST(KVCountryTable, CodesOutsideTheTableAreOther) {
    for (const char* code : {"", "ZZ", "cn", "C", "CNN", "us", " US", "fa_AF"}) {
        EXPECT_EQ(KVADManager::countryCodeFor(code), "other") << "host country '" << code << "'";
    }
}

// The cases fix how much of a host language counts. Chinese is zh-CN unless it begins with
// zh-Hant, so zh_TW and the shortened zh-Han are zh-CN. Portuguese needs its full pt-BR or pt-PT.
// Languages such as fr and es are known by their first two letters, whatever the region. IN and RU
// pass through in capitals only, and what is not recognised, ZH included, falls back to en-US.
TEST(KVLanguageCodes, HostLanguagesGiveTheServicesCodes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "en-US"},        {"z", "en-US"},     {"zh", "zh-CN"},      {"zh-CN", "zh-CN"},
        {"zh-Hans", "zh-CN"}, {"zh_TW", "zh-CN"}, {"zh-Hant", "zh-TW"}, {"zh-Hant-HK", "zh-TW"},
        {"zh-Han", "zh-CN"},  {"pt-BR", "pt-BR"}, {"pt-PT", "pt-PT"},   {"pt", "en-US"},
        {"pt-AO", "en-US"},   {"en-GB", "en-US"}, {"fr-CA", "fr-FR"},   {"de", "de-DE"},
        {"ar-EG", "ar-SA"},   {"fa", "fa-IR"},    {"it", "it-IT"},      {"ja", "ja-JP"},
        {"ko-KR", "ko-KR"},   {"ro", "ro-RO"},    {"es-MX", "es-ES"},   {"th", "th-TH"},
        {"tr", "tr-TR"},      {"ur", "ur-PK"},    {"vi", "vi-VN"},      {"IN", "IN"},
        {"in", "en-US"},      {"RU", "RU"},       {"ru-RU", "en-US"},   {"sw", "en-US"},
        {"ZH", "en-US"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(KVAppManager::languageCodeFor(language), code) << "host language " << language;
    }
}

// One response body and what must be read from it. The three lists run in parallel, with one place
// for each app that is kept.
struct ListCase {
    const char* what;
    std::string body;
    // The ids, names and links read; empty for none.
    std::vector<int> ids;
    std::vector<std::string> names;
    std::vector<std::string> urls;
};

// The bag and the name are put in quotes here, but the url goes in as raw JSON, so its default
// carries its own quotes. Nothing is escaped, so a quote inside an argument would break the body.
std::string entry(const std::string& bag, const std::string& name = "A",
                  const std::string& url = "\"u\"") {
    return "{\"app_bag\":\"" + bag + "\",\"app_name\":\"" + name + "\",\"app_url\":" + url +
           ",\"app_image\":\"i\"}";
}
// Wraps the entries in the two levels the reader looks under, data and then apps. Entries are
// joined by the caller, commas included.
std::string listOf(const std::string& entries) {
    return "{\"data\":{\"apps\":[" + entries + "]}}";
}

// An app's id is its place in the array counted from 1, and the app itself uses up its place: with
// own first and b second, b has id 2. Elements of the wrong type are kept with empty texts and
// also hold their place. Valid JSON without an array at data.apps reads as an empty list, not as a
// failure.
TEST(KVAppListReader, ReadsTheListAndLeavesOutTheAppItself) {
    const std::string own = "com.grumkin.Quillora";
    const std::vector<ListCase> cases = {
        {"only the app itself", listOf(entry(own)), {}, {}, {}},
        {"the app itself first: the next is still id 2",
         listOf(entry(own) + "," + entry("b", "B")),
         {2},
         {"B"},
         {"u"}},
        {"the app itself between others",
         listOf(entry("a") + "," + entry(own) + "," + entry("c", "C")),
         {1, 3},
         {"A", "C"},
         {"u", "u"}},
        {"wrong types read as empty",
         listOf("{\"app_bag\":7,\"app_name\":[1],\"app_url\":{},\"app_image\":null}"),
         {1},
         {""},
         {""}},
        {"an entry without a url",
         listOf("{\"app_bag\":\"x\",\"app_name\":\"X\"}"),
         {1},
         {"X"},
         {""}},
        {"an element that is no object",
         listOf("3,\"text\"," + entry("c", "C")),
         {1, 2, 3},
         {"", "", "C"},
         {"", "", "u"}},
        {"no data", "{\"apps\":[" + entry("a") + "]}", {}, {}, {}},
        {"apps is no array", "{\"data\":{\"apps\":{\"0\":" + entry("a") + "}}}", {}, {}, {}},
        {"a name longer than 32 characters is cut",
         listOf(entry("a", "\u00e9toile-" + std::string(40, 'x'))),
         {1},
         {"\u00e9toile-" + std::string(32 - 7, 'x')},
         {"u"}},
    };
    // The long name is cut by characters, not bytes. Its accented first letter takes two bytes in
    // UTF-8 but counts as one, so the 7 leading characters are followed by 25 of the 40 x's: 32
    // characters in 33 bytes.
    for (const ListCase& c : cases) {
        std::string why;
        const auto apps = KVAppListReader::read(c.body, own, why);
        // An empty list still counts as a success, so this stops only at a refusal, before the
        // result is dereferenced below.
        ASSERT_TRUE(apps) << c.what << ": " << why;
        std::vector<int> ids;
        std::vector<std::string> names, urls;
        for (const KVAPP_TYPE& app : *apps) {
            ids.push_back(app.id);
            names.push_back(app.name);
            urls.push_back(app.url);
        }
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(urls, c.urls) << c.what;
    }
}

// Each refusal must come with a reason. The short body ends after 30 characters, inside the quoted
// bag. The nested one closes all of its 300 arrays, so it is well formed and only its depth can be
// refused.
TEST(KVAppListReader, RefusesWhatIsNotJson) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"html", "<html><body>502 Bad Gateway</body></html>"},
        {"empty", ""},
        {"cut short", listOf(entry("a")).substr(0, 30)},
        {"nested past the depth limit", std::string(300, '[') + std::string(300, ']')},
        {"not UTF-8", "{\"data\":{\"apps\":[{\"app_name\":\"\xff\xfe\"}]}}"},
    };
    for (const auto& [what, body] : cases) {
        std::string why;
        EXPECT_FALSE(KVAppListReader::read(body, "p", why)) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
}

// The scheme may be written in either case. http and https need two slashes and a host after them,
// while market needs only something after its colon. A blank, a control character or a byte
// outside ASCII is refused even behind a good scheme.
TEST(KVAppLink, OnlyWebAndStoreLinksAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://127.0.0.1/apps/a", true},
        {"https://example.invalid/x?y=1", true},
        {"HTTPS://EXAMPLE.INVALID", true},
        {"market://details?id=com.grumkin.a", true},
        {"market:details?id=a", true},
        {"", false},
        {"market:", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan#Intent;end", false},
        {"ftp://host/file", false},
        {"http:", false},
        {"http://", false},
        {"http:///path", false},
        {"http:/host", false},
        {"//host/path", false},
        {"details?id=a", false},
        {"http://host/a b", false},
        {"http://host/\n", false},
        {"http://host/\x1b[31m", false},
        {"http://h\xc3\xb6st/", false},
        {std::string(100, 'a') + ":x", false},
    };
    for (const auto& [link, openable] : cases) {
        std::string why;
        EXPECT_EQ(KVAppLink::isOpenable(link, why), openable) << "link '" << link << "'";
        EXPECT_EQ(why.empty(), openable) << "link '" << link << "': " << why;
        // The reason names at most the scheme, never the link.
        if (link.size() > 8) {
            // Short links are left out because the check would mean nothing for them: an empty
            // text is found in any reason, and one like "http:" could match the scheme a reason
            // may name.
            EXPECT_EQ(why.find(link), std::string::npos) << why;
        }
    }
}

// Reads in binary so that no byte is changed on the way. A file that cannot be opened gives an
// empty string and no error, so the icon test asserts that its sample is not empty.
std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Makes a real PNG by saving a blank image and reading the file back. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value; if no image was made, the &&
// skips the save.
std::string pngOfSize(const qe::test::TempFolder& folder, int width, int height) {
    qe::RefPtr<qe::Image> image = qe::Image::createBlank(width, height);
    const std::string path =
        folder.path(std::to_string(width) + "x" + std::to_string(height) + ".png");
    EXPECT_TRUE(image && image->saveToPNG(path));
    return fileBytes(path);
}

TEST(KVAppIconDecoder, DecodesSmallPicturesAndRefusesTheRestFromTheirHeader) {
    const qe::test::TempFolder folder;
    const std::string icon =
        fileBytes(std::string(QUILLORA_BUILD_ASSETS_DIR) + "/kvad/sample/app1.png");
    ASSERT_FALSE(icon.empty());
    // The limit is 1024 on each side and includes 1024 itself, so this picture decodes while the
    // next two, one pixel over in a single direction, are refused.
    const std::string largest = pngOfSize(folder, 1024, 1024);
    const std::string wide = pngOfSize(folder, 1025, 16);
    const std::string tall = pngOfSize(folder, 16, 1025);
    // A picture that claims to be vast (the decoder would need gigabytes), with a few bytes of
    // data behind its header: refused before anything is decoded.
    std::string bomb = largest.substr(0, 33);
    // A PNG begins with 8 signature bytes and a 25-byte header chunk, 33 in all, with width and
    // height as big-endian 4-byte numbers from byte 16. 0x4e20 is 20000. The length 8 is passed
    // because the string would otherwise end at its first zero byte.
    bomb.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));  // 20000 x 20000
    bomb += largest.substr(33, 4096);

    struct Case {
        const char* what;
        std::string bytes;
        bool decodes;
        const char* why;
    };
    // The last PNG keeps its first 64 bytes, header included, so its size is accepted and it fails
    // only when its data is decoded.
    const std::vector<Case> cases = {
        {"a sample icon", icon, true, ""},
        {"1024 x 1024", largest, true, ""},
        {"1025 wide", wide, false, "is 1025 x 16 pixels"},
        {"1025 tall", tall, false, "is 16 x 1025 pixels"},
        {"20000 x 20000", bomb, false, "is 20000 x 20000 pixels"},
        {"a web page", "<html>not found</html>", false, "is not a PNG or JPEG picture"},
        {"nothing", "", false, "is empty"},
        {"a PNG cut after its header", icon.substr(0, 64), false, "does not decode"},
    };
    for (const Case& c : cases) {
        std::string why;
        qe::RefPtr<qe::Image> image = KVAppIconDecoder::decode(c.bytes, why);
        EXPECT_EQ(static_cast<bool>(image), c.decodes) << c.what;
        // The expected reason is a fragment matched anywhere in the text. For pictures that decode
        // it is empty and always found, so their reason goes unchecked.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
