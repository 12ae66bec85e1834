#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Picture;
class Sprite;
class Texture;
} // namespace engine

namespace KqoTPS {
class KqoCharacterController;
namespace InventorySystem {
class KqoHoldableItem;
}
} // namespace KqoTPS

namespace KqoTPS::InventorySystem::UI {

/// The panel of what the kit's player holds in his right hand: its icon and name, how many, the rounds of a gun and
/// a bar of what is left.
class UIItemInformation : public Behaviour {
public:
    Ref<KqoHoldableItem> CurrentItem;
    Ref<KqoCharacterController> Player;
    Asset<engine::Sprite> EmptySprite;
    Ref<engine::Picture> Icon;
    Ref<engine::Label> ItemName;
    Ref<engine::Label> ItemQuantity;
    Ref<SceneObject> BulletLabel;
    Ref<engine::Label> BulletQuantity;
    /// Its fill, 0..1, is the bar.
    Ref<engine::Picture> ItemHealth;

    void onUpdate();

private:
    /// The picture made for the item shown, so that one is not made every frame.
    Asset<engine::Texture> m_IconShown;
};

} // namespace KqoTPS::InventorySystem::UI
