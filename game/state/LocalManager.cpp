#include "game/state/LocalManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/fx/SoundManager.h"
#include "game/screens/MapManager.h"
#include "game/trophies/TrophyManager.h"

namespace {

constexpr const char* kSoundFlagKey = "sound_flag";

std::string trophyKey(int id, const char* suffix) {
    return "trophy" + std::to_string(id) + suffix;
}

void reportMistyped(const std::string& key, const char* type) {
    qe::logWarning("saved progress: \"" + key + "\" does not hold " + type + "; using its default");
}

// The store gives a key's default for a value of another type; asking with two different
// defaults tells that apart from a stored value, so a damaged key is reported, not hidden.
bool readBool(const std::string& key, bool fallback) {
    const qe::Preferences& store = qe::Preferences::getInstance();
    const bool value = store.getBool(key, fallback);
    if (store.has(key) && store.getBool(key, !fallback) != value) reportMistyped(key, "a bool");
    return value;
}

int readInt(const std::string& key, int fallback) {
    const qe::Preferences& store = qe::Preferences::getInstance();
    const int value = store.getInt(key, fallback);
    if (store.has(key) && store.getInt(key, fallback ^ 1) != value) {
        reportMistyped(key, "an int");
    }
    return value;
}

// Only once the values are durably in the store: the line is a promise that they survive a crash.
void reportSaved(const std::string& what) {
    qe::logInfo("saved progress: " + what);
}

}  // namespace

LocalManager* LocalManager::getInstance() {
    static LocalManager* const instance = new LocalManager();
    return instance;
}

void LocalManager::onReadLocal() {
    // Every stage of both maps is playable from the first start.
    MapManager* maps = MapManager::getInstance();
    for (const MAP_TYPE& map : maps->getMapList()) maps->setMapOpen(map.id, true);
    TrophyManager::getInstance()->onLoadTrophies([this](int id) { return readTrophy(id); });
    SoundManager::getInstance()->setSoundFlag(readBool(kSoundFlagKey, true));
}

void LocalManager::onWriteLocal_Trophy() {
    // The whole list in one commit, of which the store writes only the values that changed.
    qe::Preferences::Transaction group(qe::Preferences::getInstance());
    std::string saved;
    for (const TROPHY_TYPE& trophy : TrophyManager::getInstance()->getTrophyList()) {
        writeTrophy(trophy.id, SavedTrophy{trophy.x, trophy.y, trophy.open});
        saved += (saved.empty() ? "" : ", ") + std::to_string(trophy.id) +
                 (trophy.open ? " won" : " not won") + " at (" + std::to_string(trophy.x) + ", " +
                 std::to_string(trophy.y) + ")";
    }
    if (group.commit()) reportSaved("trophies " + saved);
}

void LocalManager::onWriteLocal_Sound() {
    const bool on = SoundManager::getInstance()->getSoundFlag();
    if (qe::Preferences::getInstance().setBool(kSoundFlagKey, on)) {
        reportSaved(std::string("sound ") + (on ? "on" : "off"));
    }
}

SavedTrophy LocalManager::readTrophy(int id) const {
    SavedTrophy trophy;
    trophy.x = readInt(trophyKey(id, "_x"), trophy.x);
    trophy.y = readInt(trophyKey(id, "_y"), trophy.y);
    trophy.open = readBool(trophyKey(id, "_open"), trophy.open);
    return trophy;
}

void LocalManager::writeTrophy(int id, const SavedTrophy& trophy) {
    qe::Preferences& store = qe::Preferences::getInstance();
    // A crash between the keys would leave a place that was never chosen.
    qe::Preferences::Transaction group(store);
    store.setInt(trophyKey(id, "_x"), trophy.x);
    store.setInt(trophyKey(id, "_y"), trophy.y);
    store.setBool(trophyKey(id, "_open"), trophy.open);
    group.commit();
}
