/*
 * Turns the host's country code into the promotion service's own value and sends click reports
 * that carry it with the app code. A report first checks that the HTTP manager is not idle, then
 * takes the country from the kept value or, when that is empty, from the host through the table,
 * and posts both as one form-style body. The kept country is the only state that changes after
 * construction, and clearing it makes the next use ask again.
 */
#include "game/promo/KVADManager.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/host/SDKManager.h"
#include "game/promo/KVHttpManager.h"

namespace {

// The host's country code and the value the service knows it by, in the service's order. The
// twelve at the end go out as the bare code; Afghanistan's value is written with an underscore.
constexpr std::array<std::pair<std::string_view, std::string_view>, 109> kCountries{{
    {"CN", "zh-CN"}, {"TW", "zh-TW"}, {"HK", "zh-HK"},  {"MO", "zh-MO"}, {"AL", "sq-AL"},
    {"DZ", "ar-DZ"}, {"BH", "ar-BH"}, {"EG", "ar-EG"},  {"IQ", "ar-IQ"}, {"JO", "ar-JO"},
    {"KW", "ar-KW"}, {"LB", "ar-LB"}, {"LY", "ar-LY"},  {"MA", "ar-MA"}, {"OM", "ar-OM"},
    {"QA", "ar-QA"}, {"SA", "ar-SA"}, {"TN", "ar-TN"},  {"AE", "ar-AE"}, {"YE", "ar-YE"},
    {"AM", "hy-AM"}, {"BY", "be-BY"}, {"BG", "bg-BG"},  {"BD", "bn-BD"}, {"HR", "hr-HR"},
    {"CZ", "cs-CZ"}, {"DK", "da-DK"}, {"MV", "div-MV"}, {"NL", "nl-NL"}, {"AU", "en-AU"},
    {"BZ", "en-BZ"}, {"CB", "en-CB"}, {"IE", "en-IE"},  {"JM", "en-JM"}, {"NZ", "en-NZ"},
    {"PH", "en-PH"}, {"TT", "en-TT"}, {"GB", "en-GB"},  {"US", "en-US"}, {"ZW", "en-ZW"},
    {"EE", "et-EE"}, {"FO", "fo-FO"}, {"IR", "fa-IR"},  {"AF", "fa_AF"}, {"FR", "fr-FR"},
    {"MC", "fr-MC"}, {"GE", "ka-GE"}, {"AT", "de-AT"},  {"DE", "de-DE"}, {"LI", "de-LI"},
    {"GR", "el-GR"}, {"IL", "he-IL"}, {"HU", "hu-HU"},  {"IS", "is-IS"}, {"ID", "id-ID"},
    {"IT", "it-IT"}, {"JP", "ja-JP"}, {"KR", "ko-KR"},  {"LV", "lv-LV"}, {"LT", "lt-LT"},
    {"MK", "mk-MK"}, {"BN", "ms-BN"}, {"MY", "ms-MY"},  {"MN", "mn-MN"}, {"PL", "pl-PL"},
    {"BR", "pt-BR"}, {"PT", "pt-PT"}, {"RO", "ro-RO"},  {"SK", "sk-SK"}, {"SI", "sl-SI"},
    {"AR", "es-AR"}, {"BO", "es-BO"}, {"CL", "es-CL"},  {"CO", "es-CO"}, {"CR", "es-CR"},
    {"DO", "es-DO"}, {"EC", "es-EC"}, {"SV", "es-SV"},  {"GT", "es-GT"}, {"HN", "es-HN"},
    {"MX", "es-MX"}, {"NI", "es-NI"}, {"PA", "es-PA"},  {"PY", "es-PY"}, {"PE", "es-PE"},
    {"PR", "es-PR"}, {"ES", "es-ES"}, {"UY", "es-UY"},  {"VE", "es-VE"}, {"KE", "sw-KE"},
    {"SE", "sv-SE"}, {"TH", "th-TH"}, {"TR", "tr-TR"},  {"UA", "uk-UA"}, {"PK", "ur-PK"},
    {"UZ", "uz-UZ"}, {"VN", "vi-VN"}, {"SG", "SG"},     {"IN", "IN"},    {"ZA", "ZA"},
    {"SY", "SY"},    {"BE", "BE"},    {"CA", "CA"},     {"FI", "FI"},    {"LU", "LU"},
    {"CH", "CH"},    {"KZ", "KZ"},    {"NO", "NO"},     {"RU", "RU"},
}};

}  // namespace

// The static local is set up once, on the first call. The object is never deleted, so pointers to
// it stay valid until the process ends.
KVADManager* KVADManager::getInstance() {
    static KVADManager* instance = new KVADManager();
    return instance;
}

// Both values are macros the build has to define; without them this does not compile.
KVADManager::KVADManager()
    : appCode_(QUILLORA_PROMO_APP_CODE), packageId_(QUILLORA_PROMO_PACKAGE) {}

// Empty means not asked yet. An unknown host code is kept too, as "other", so the host is not
// asked again until onNewRun clears the value.
std::string KVADManager::getCountry() {
    if (country_.empty()) country_ = countryCodeFor(SDKManager::getCountry());
    return country_;
}

void KVADManager::onReportHttp(const std::string& path, const std::string& tag) {
    KVHttpManager* http = KVHttpManager::getInstance();
    // Checked before the body is built, because getCountry below may call the host.
    if (http->isIdle()) return;
    // For a host code of "US" the body starts "country=en-US&app_code=". The outcome of the post
    // is not looked at here.
    http->post(path, "country=" + getCountry() + "&app_code=" + appCode_, tag, nullptr);
}

// Walks the table from the top and takes the first exact match; case counts. "HK" gives "zh-HK",
// "SG" gives the bare "SG", and "hk" or a code not listed gives "other". When adding a country,
// raise the array's size with it: a size larger than the list leaves blank pairs at the end, and a
// blank host code would match one of them instead of reaching "other".
std::string KVADManager::countryCodeFor(const std::string& hostCode) {
    for (const auto& [code, value] : kCountries) {
        if (hostCode == code) return std::string(value);
    }
    return "other";
}
