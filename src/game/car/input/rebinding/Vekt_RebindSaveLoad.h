#pragma once

/// Keeps the player's own choice of driving keys in the settings. Both do nothing without the actions asset.
struct Vekt_RebindSaveLoad {
    static void Save();
    static void Load();
};
