/*
 * Small helpers for drawn effects: materials made from a shader's name, renderers set up as
 * effects, and level directions.
 */
#include "game/world/Desenho.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace KelsaMundo {

Asset<Material> MaterialDoShader(std::string_view shader, std::string nome) {
    const Asset<Shader> achado = Shader::find(shader);
    return achado ? Material::create(achado, std::move(nome)) : nullptr;
}

void PrepararEfeito(Renderer& renderer) {
    renderer.setShadowMode(ShadowMode::Off);
    renderer.setReceivesShadows(false);
    renderer.setEnabled(false);
}

Ref<MeshRenderer> NovoEfeito(SceneObject& objeto, Asset<Mesh> malha, std::vector<Asset<Material>> materiais) {
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(objeto, std::move(malha), std::move(materiais));
    // The renderer comes back disabled, so the caller has to enable it when the effect should
    // show.
    PrepararEfeito(*renderer);
    return renderer;
}

Vec3 Horizontal(Vec3 direcao, Vec3 reserva) {
    // For a unit vector, a level length of 0.1 is about 6 degrees from vertical; below it,
    // normalizing would magnify noise.
    return direcao.flat().length() < 0.1f ? reserva : direcao.flat().normalized();
}

} // namespace KelsaMundo
