/*
 * Keeps the current language as one number, set by an explicit choice or derived from the host's
 * language code.
 */
#include "game/language/LanguageManager.h"

#include <string>

#include "game/host/SDKManager.h"

LanguageManager* LanguageManager::getInstance() {
    static LanguageManager* instance = new LanguageManager();
    return instance;
}

LanguageManager::LanguageManager() {
    // Runs at the first getInstance(): if no host is installed by then, the code is empty and
    // English results.
    setCurrentLanguage(LANGUAGE_AUTO);
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE lang) {
    if (lang != LANGUAGE_AUTO) {
        currentLanguage_ = lang;
        return;
    }
    const std::string code = SDKManager::getLanguage();
    currentLanguage_ =
        code.size() >= 2 && code.compare(0, 2, "zh") == 0 ? LANGUAGE_ZH : LANGUAGE_EN;
}
