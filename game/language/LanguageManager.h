#pragma once
// Holds the language the game's pictures with writing are shown in, and whether the player has
// just picked one in the chooser.

#include "game/language/LANGUAGE_TYPE.h"

// The choice lives for the run only: every start begins again from the device's language.
class LanguageManager {
public:
    // Created on first use in the device's language; kept for the process.
    static LanguageManager* getInstance();
    virtual ~LanguageManager() = default;
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // Any number but LANGUAGE_AUTO becomes the current language. LANGUAGE_AUTO asks the host
    // for the device's language code: one starting with "zh" gives Chinese, any other (and
    // none) English; the other languages are reached through the chooser only.
    void setCurrentLanguage(LANGUAGE_TYPE lang);
    virtual LANGUAGE_TYPE getCurrentLanguage() const { return currentLanguage_; }

    // Set by a pick in the chooser; cleared when the scene change that pick asked for reacts.
    virtual bool getIsXiuGai() const { return isXiuGai_; }
    virtual void setIsXiuGai(bool changed) { isXiuGai_ = changed; }

private:
    LanguageManager();

    LANGUAGE_TYPE currentLanguage_ = LANGUAGE_ZH;
    bool isXiuGai_ = false;
};
