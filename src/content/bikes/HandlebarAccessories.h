#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct Bike;

/// The shared model of the workshop's mirrors and hand guards, and its four materials.
void installHandlebarAccessories();
/// The loose accessories that some bikes carry, hidden until the workshop fits them.
void addLooseAccessories(Bike& bike);
void hideLooseAccessories(engine::SceneObject& root);

} // namespace content
