/*
 * Holds the arithmetic of one ride: complaints add up to a penalty, the penalty gives the stars,
 * and the stars pick the factor that turns the base fare into the pay.
 */
#include "game/people/CorridaDeMoto.h"

#include "game/boot/language/Idioma.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/people/PerfilDoMotorista.h"

#include <cmath>

namespace KelsaUber {
namespace {

Vec3 PosicaoDe(const Ref<Transform>& ponto) {
    return ponto ? ponto->position() : Vec3{};
}

bool Ativo(const Ref<Transform>& ponto) {
    return ponto && ponto->object()->activeInHierarchy();
}

} // namespace

Vec3 CorridaDeMoto::Destino() const {
    return PosicaoDe(PontoDeDestino);
}

Vec3 CorridaDeMoto::Embarque() const {
    return PosicaoDe(PontoDeEmbarque);
}

// A point that is missing or switched off in the hierarchy makes the ride invalid.
bool CorridaDeMoto::Valida() const {
    return Ativo(PontoDeEmbarque) && Ativo(PontoDeDestino);
}

void CorridaDeMoto::Reportar(const std::string& texto, float peso) {
    Reportes.push_back({texto, peso, Time::now()});
    Penalidade += peso;
}

// Penalties of 1 and 0.75 leave 3.25, so 3 stars; however many complaints there are, one star
// remains.
int CorridaDeMoto::EstrelasAgora() const {
    return std::clamp(math::roundToInt(5 - Penalidade), 1, 5);
}

// The bonus counts at five stars only, and a negative one is ignored. The result is whole hundreds
// of centavos: a base of 1234 with factor 1 and no bonus pays 1200.
int CorridaDeMoto::Valor(int estrelas, float bonus) const {
    const auto& tabela = KelsaEconomia::TabelaDeGanhos::UberFatorDasEstrelas;
    const float fator = tabela[std::clamp(estrelas, 0, int(tabela.size()) - 1)];
    const float multiplicador = estrelas < 5 ? 1.f : 1.f + std::max(0.f, bonus);
    // Single precision, in this order: the pay table was tuned on these roundings.
    const float v = multiplicador * fator * float(CentavosBase) / 100.f;
    return std::max(0, math::roundToInt(v) * 100);
}

int CorridaDeMoto::CentavosComCincoEstrelas() const {
    return Valor(5, PerfilDoMotorista::BonusDaProxima());
}

std::string CorridaDeMoto::Km(float metros) {
    // Halves round away from zero.
    return KelsaIdioma::Idioma::Decimal(fmt::format("{:.1f}", std::round(double(metros) / 1000 * 10) / 10)) + " km";
}

std::string CorridaDeMoto::KmPelasRuas() const {
    return Km(MetrosDaViagem * k_VoltasDasRuas);
}

} // namespace KelsaUber
