// Where parcel routes start: the job point in the city.

#include "engine/core/Text.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/parcels/EncomendasManager.h"

namespace KelsaEncomendas {

std::string EncomendasManager::NomeDoPonto() const {
    const std::string nome = text::trim(m_NomeDoPonto);
    return nome.empty() ? "PointEncomendas" : nome;
}

bool EncomendasManager::MesmoNome(std::string_view nome, std::string_view procurado) {
    return !nome.empty() && text::equalsIgnoreCase(text::trim(nome), procurado);
}

void EncomendasManager::AcharOPonto(bool fundo) {
    if (m_Ponto) return;
    const std::string procurado = NomeDoPonto();
    const Scene cena = object()->scene().isValid() ? object()->scene() : Scenes::active();
    for (const Ref<SceneObject>& raiz : cena.roots())
        if (MesmoNome(raiz->name(), procurado)) {
            m_Ponto = raiz->transform();
            return;
        }
    if (!fundo) return;
    m_Ponto = KelsaMapa::VarreduraDoMapa::AcharNosGrupos(procurado);
    if (m_Ponto) return;
    for (const Ref<Transform>& parte : KelsaMapa::VarreduraDoMapa::TodosOsTransforms()->Todos)
        if (parte && MesmoNome(parte->name(), procurado)) {
            m_Ponto = parte;
            return;
        }
}

} // namespace KelsaEncomendas
