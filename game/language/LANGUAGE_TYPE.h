#pragma once
// The game's language numbers: which version of the pictures with writing on them is shown.

// A fixed underlying type: a button's tag from a scene file may hold any number, and such a
// number stays what it is (a language no picture is made for).
enum LANGUAGE_TYPE : int {
    LANGUAGE_AUTO = 0,  // only as an argument: take the device's language
    LANGUAGE_ZH = 1,
    LANGUAGE_EN = 2,
    LANGUAGE_AR = 3,
    LANGUAGE_PT = 4,
    LANGUAGE_ES = 5,
    LANGUAGE_VI = 6,
    LANGUAGE_ID = 7,
    LANGUAGE_RU = 8,
    LANGUAGE_FR = 9,
    LANGUAGE_KO = 10,
    LANGUAGE_JA = 11,
    LANGUAGE_TH = 12,
    LANGUAGE_DE = 13,
};
