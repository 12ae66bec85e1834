/*
 * Fills the courier profile from the delivery, wallet and settings data. The two record fields are
 * not part of the given layout: they are cloned from an existing field, once, when the app is
 * hosted or at a later opening. Opening refreshes everything, while the periodic update rewrites
 * only the records.
 */
#include "game/phone/apps/AppPerfil.h"

#include "engine/platform/Settings.h"
#include "game/bike/stunts/TempoDeGrau.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/PerfilDoEntregador.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/TempoDeFuga.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using KelsaBikeIntegration::TempoDeGrau;
using KelsaDelivery::PerfilDoEntregador;
using ZavivuvAzuv::TempoDeFuga;

constexpr float k_IntervaloDosRecordes = 0.5f;
constexpr float k_AlturaDoRecorde = 62;

/// Escapes and wheelies are timed in the same format.
std::string Recorde(std::string_view chave) {
    const float segundos = Settings::getFloat(chave);
    // Zero or less counts as no record and shows a dash.
    return segundos > 0 ? TempoDeFuga::Formatar(segundos) : "-";
}

} // namespace

void AppPerfil::MontarRecordes() {
    const Ref<UiRect> molde = Filho<UiRect>(this, "Campo 4");
    // Both hosting and opening come here, so an existing record label stops a second pair of
    // clones. Without the template nothing is built, and the next opening tries again.
    if (m_RecordeDeFuga || !molde) return;
    m_RecordeDeFuga = ClonarCampo(molde, "Recorde de fuga", "RECORDE DE FUGA", 702);
    m_RecordeDeGrau = ClonarCampo(molde, "Recorde de grau", "RECORDE DE GRAU", 772);
    EscreverRecordes();
}

Ref<Label> AppPerfil::ClonarCampo(Ref<UiRect> molde, std::string nome, std::string_view rotulo, float y) {
    const Ref<UiRect> campo = clone(molde, molde->transform()->parent().get());
    campo->object()->setName(std::move(nome));
    // Callers give the distance downwards, so 702 becomes a y of -702; x stays that of the
    // template.
    campo->setPosition({campo->position().x, -y});
    campo->setHeight(k_AlturaDoRecorde);
    Escrever(Filho<Label>(campo, "Rotulo"), rotulo);
    return Filho<Label>(campo, "Valor");
}

void AppPerfil::EscreverRecordes() {
    Escrever(m_RecordeDeFuga, Recorde(TempoDeFuga::k_Chave));
    Escrever(m_RecordeDeGrau, Recorde(TempoDeGrau::k_Chave));
}

void AppPerfil::Atualizar() {
    // Unscaled time keeps the half-second interval independent of the game's time scale.
    if (Time::unscaledNow() < m_ProximaAtualizacao) return;
    m_ProximaAtualizacao = Time::unscaledNow() + k_IntervaloDosRecordes;
    EscreverRecordes();
}

void AppPerfil::AoAbrir() {
    MontarRecordes();
    EscreverRecordes();
    if (m_Nome && m_Nome->text().empty()) Escrever(m_Nome, "Entregador");
    const float nota = PerfilDoEntregador::Avaliacao();
    Escrever(m_Avaliacao, Numeros::ComVirgula(nota, 2));
    Escrever(m_Entregas, std::to_string(PerfilDoEntregador::Entregas()));
    Escrever(m_GanhosTotais, PerfilDoEntregador::TextoTotal());
    Escrever(m_TaxaDeAceitacao, Numeros::Porcento(PerfilDoEntregador::TaxaDeAceitacao()));
    Escrever(m_Saldo, KelsaEconomia::Carteira::Texto());
    // Each star lights from its half point: 4.5 lights the fifth star, 4.4 only four.
    for (size_t i = 0; i < m_Estrelas.size(); ++i) Cor(m_Estrelas[i], nota >= float(i) + 0.5f ? m_Acesa : m_Apagada);
}

} // namespace KelsaCelular
