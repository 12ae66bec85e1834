#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Texture.h"

namespace Pelvra::Core::Scriptables {

enum class ItemType { Health = 0, Armor = 1, Weapon = 2 };

/// The collectable items, which pickups name by their place in the list.
class InventoryDatabase : public Resource {
public:
    struct Settings {
        /// Not enforced by the kit.
        int maxItemCount = 0;
    };
    struct Sounds {
        Asset<SoundClip> useSound;
        float soundVolume = 1; ///< 0..1
    };
    struct Item {
        std::string name;
        /// Its place in the list, rewritten by the asset.
        int id = 0;
        std::string description;
        Asset<Texture> itemSprite;
        ItemType itemType = ItemType::Health;
        int healthBoost = 0;
        Settings itemSettings;
        Sounds itemSounds;
    };

    /// Kept in blocks so that an inventory's pointers to the records stay good as the list grows.
    std::deque<Item> itemDatabase;

    /// Each record's id becomes its place in the list; run whenever the list changes.
    void Renumber();
    /// Null for an index outside the list.
    Item* Find(int index);
};

} // namespace Pelvra::Core::Scriptables
