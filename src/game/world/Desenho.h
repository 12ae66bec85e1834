#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
} // namespace engine

namespace KelsaMundo {

/// Null when there is no such shader.
Asset<Material> MaterialDoShader(std::string_view shader, std::string nome);

/// Sets a renderer up as a glow or a streak: it neither casts nor takes shadows, and starts hidden.
void PrepararEfeito(Renderer& renderer);
Ref<MeshRenderer> NovoEfeito(SceneObject& objeto, Asset<Mesh> malha, std::vector<Asset<Material>> materiais);

/// The level direction of `direcao`, or `reserva` when it points nearly straight up or down.
Vec3 Horizontal(Vec3 direcao, Vec3 reserva);

} // namespace KelsaMundo
