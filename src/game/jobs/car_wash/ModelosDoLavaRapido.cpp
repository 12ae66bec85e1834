#include "game/jobs/car_wash/ModelosDoLavaRapido.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace KelsaLavaRapido {
namespace {

Static<Asset<Shader>> s_ShaderDaSujeira;

} // namespace

Asset<Material> ModelosDoLavaRapido::NovaSujeira() {
    Asset<Shader>& shader = s_ShaderDaSujeira;
    if (!shader) shader = Shader::find("LavaRapido/SujeiraDoLavaRapido");
    if (!shader) shader = Shader::find("Kelsa/LavaRapido/Sujeira do Veiculo");
    if (!shader) {
        Log::warning("[LavaRapido] sem o shader da sujeira: o veiculo chega sem sujeira na tela.");
        return nullptr;
    }
    return Material::create(shader, "LavaRapido Sujeira");
}

void ModelosDoLavaRapido::Zerar() {
    *s_ShaderDaSujeira = nullptr;
}

} // namespace KelsaLavaRapido
