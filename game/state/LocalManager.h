#pragma once
// The only part of the game that reads or writes the saved progress in the preferences store.

#include "game/state/SavedTrophy.h"

// Keys: "trophy" + id + "_x" / "_y" (int, default 0) and "trophy" + id + "_open" (bool, default
// false) for each trophy, and "sound_flag" (bool, default true). A key that is missing, or
// holds a value of another type, reads as its default; the second case is logged. Every write
// goes to the store at once, all the trophies' keys as one commit, so that a crash leaves each
// trophy wholly as it was or wholly as it is. Each write that reached the file is logged after
// its commit ("saved progress: sound off"), and only then; a store kept in memory logs none.
// Holds nothing itself: the store is looked up on every call, so a store reopened elsewhere is
// the one used.
class LocalManager {
public:
    // Created on first use and kept for the whole process.
    static LocalManager* getInstance();
    virtual ~LocalManager() = default;
    LocalManager(const LocalManager&) = delete;
    LocalManager& operator=(const LocalManager&) = delete;

    // Loads the saved progress into the managers that own it; once, at start, before any view.
    void onReadLocal();
    // Saves every trophy as TrophyManager holds it now, all in one commit.
    void onWriteLocal_Trophy();
    // Saves the sound switch as SoundManager holds it now.
    void onWriteLocal_Sound();

    // One trophy's keys, for the manager that owns the trophies.
    SavedTrophy readTrophy(int id) const;
    void writeTrophy(int id, const SavedTrophy& trophy);

protected:
    LocalManager() = default;
};
