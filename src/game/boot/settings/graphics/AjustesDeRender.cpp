/*
 * Reads and writes the ambient occlusion flag of the quality levels listed in a resource. The
 * intended sequence is `Fotografar`, then `UsarOclusao`, then `Repor` with the saved flags.
 */
#include "game/boot/settings/graphics/AjustesDeRender.h"

#include "engine/render/Quality.h"

namespace KelsaUI {
namespace {

Static<Asset<AjustesDeRender>> s_Instancia;
Static<bool> s_Procurou;

/// Null for a level that does not exist or offers no occlusion.
bool* OclusaoDe(int nivel) {
    const std::span<QualityLevel> niveis = Quality::levels();
    if (nivel < 0 || nivel >= int(niveis.size()) || !niveis[nivel].hasAmbientOcclusion) return nullptr;
    return &niveis[nivel].ambientOcclusion;
}

} // namespace

Asset<AjustesDeRender> AjustesDeRender::Instancia() {
    // The lookup happens once, even when it finds nothing, so a missing resource is not searched
    // for on every call.
    if (!s_Procurou) *s_Instancia = Resources::load<AjustesDeRender>(Caminho);
    s_Procurou = true;
    return *s_Instancia;
}

bool AjustesDeRender::TemOclusao() const {
    return std::ranges::any_of(m_Oclusao, [](int nivel) { return OclusaoDe(nivel) != nullptr; });
}

void AjustesDeRender::UsarOclusao(bool ligada) const {
    Repor(std::vector<bool>(m_Oclusao.size(), ligada));
}

std::vector<bool> AjustesDeRender::Fotografar() const {
    std::vector<bool> foto;
    // A level without occlusion still adds a false, which keeps each flag at the same position as
    // its entry in `m_Oclusao`.
    for (const int nivel : m_Oclusao) foto.push_back(OclusaoDe(nivel) && *OclusaoDe(nivel));
    return foto;
}

void AjustesDeRender::Repor(const std::vector<bool>& foto) const {
    // A picture of another length is applied as far as both lists reach.
    for (size_t i = 0; i < std::min(foto.size(), m_Oclusao.size()); ++i)
        if (bool* oclusao = OclusaoDe(m_Oclusao[i])) *oclusao = foto[i];
}

} // namespace KelsaUI
