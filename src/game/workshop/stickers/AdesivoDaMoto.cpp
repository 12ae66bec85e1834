/*
 * Measures, checks, mirrors and stores sticker records, each a flat set of numbers placed on one
 * of five fixed views. Ler fills records without checking them; Normalizar then brings the numbers
 * into range, and Valido tells whether a record can be used.
 */
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <cmath>

namespace KelsaVadarez {

float AdesivoDaMoto::FatorDeLargura() const {
    // A stretch of 0.01 or less, or NaN, counts as none.
    return Esticar > 0.01f ? math::clamp(Esticar, k_EsticarMenor, k_EsticarMaior) : 1.0f;
}

int AdesivoDaMoto::QualVista() const {
    return math::clamp(Vista, 0, 4);
}

Vec2 AdesivoDaMoto::MeiaMedida() const {
    const float p = Proporcao > 0.01f ? Proporcao : 1.0f;
    // The size is the longer side before stretching: size 0.18 with proportion 2 gives half
    // measures 0.09 by 0.045, and a stretch of 2 widens that to 0.18 by 0.045.
    const float h = Tamanho < k_Menor ? 0.015f : math::min(Tamanho, k_MaiorNoCarro) * 0.5f;
    Vec2 meia = p >= 1 ? Vec2{h, h / p} : Vec2{p * h, h};
    meia.x *= FatorDeLargura();
    return meia;
}

std::shared_ptr<AdesivoDaMoto> AdesivoDaMoto::Copia() const {
    return std::make_shared<AdesivoDaMoto>(*this);
}

bool AdesivoDaMoto::Valido() const {
    return !Imagem.empty() && Tamanho > 0 && std::isfinite(Centro.x) && std::isfinite(Centro.y) && !std::isnan(Giro) &&
           !std::isnan(Tamanho) && !std::isnan(Proporcao);
}

void AdesivoDaMoto::Normalizar(float maior) {
    Vista = QualVista();
    Onde = Onde == 1 ? 1 : 0;
    if (std::isnan(Proporcao)) Proporcao = 1;
    // NaN stays NaN through the clamps below, so that it still fails `Valido`.
    const auto prender = [](float valor, float menor, float maiorValor) {
        return std::isnan(valor) ? valor : math::clamp(valor, menor, maiorValor);
    };
    Centro.x = prender(Centro.x, -5, 5);
    Centro.y = prender(Centro.y, -5, 5);
    Tamanho = prender(Tamanho, k_Menor, maior);
    Proporcao = prender(Proporcao, 0.05f, 20);
    if (!std::isfinite(Giro)) Giro = 0;
    // The sign is kept: -450 becomes -90.
    Giro = std::fmod(Giro, 360.0f);
    Esticar = FatorDeLargura();
}

// In each view d is the cross product of r and u, so the three axes keep one handedness. An
// unknown view gets the axes of view 0.
void AdesivoDaMoto::Eixos(int vista, Vec3& r, Vec3& u, Vec3& d) {
    switch (vista) {
    case 1: r = {0, 0, 1}, u = {0, 1, 0}, d = {-1, 0, 0}; return;
    case 2: r = {-1, 0, 0}, u = {0, 1, 0}, d = {0, 0, -1}; return;
    case 3: r = {1, 0, 0}, u = {0, 1, 0}, d = {0, 0, 1}; return;
    case 4: r = {0, 0, -1}, u = {1, 0, 0}, d = {0, -1, 0}; return;
    default: r = {0, 0, -1}, u = {0, 1, 0}, d = {1, 0, 0}; return;
    }
}

std::shared_ptr<AdesivoDaMoto> AdesivoDaMoto::NoOutroLado() const {
    std::shared_ptr<AdesivoDaMoto> outro = Copia();
    // Views 0 and 1 have opposite r, so the same place along the vehicle has the opposite x: 0.3
    // on one is -0.3 on the other. From above, u runs across the vehicle, so y changes sign
    // instead.
    switch (QualVista()) {
    case 0: outro->Vista = 1, outro->Centro.x = -Centro.x; break;
    case 1: outro->Vista = 0, outro->Centro.x = -Centro.x; break;
    case 4: outro->Centro.y = -Centro.y; break;
    default: outro->Centro.x = -Centro.x; break;
    }
    outro->Giro = -Giro;
    // The part under the mirrored place may be another one, so the choice is left open.
    outro->Peca.clear();
    outro->PecaFixa = false;
    return outro;
}

void AdesivoDaMoto::fields(JsonFields& field) {
    field("Imagem", Imagem);
    field("Vista", Vista);
    field("Centro", Centro);
    field("Tamanho", Tamanho);
    field("Proporcao", Proporcao);
    field("Giro", Giro);
    field("Espelhar", Espelhar);
    field("Onde", Onde);
    field("Peca", Peca);
    field("PecaFixa", PecaFixa);
    field("Esticar", Esticar);
}

namespace adesivos {

Json Escrever(const ListaDeAdesivos& lista) {
    Json saida = Json::array();
    for (const auto& adesivo : lista)
        if (adesivo) saida.push(json::toValue(*adesivo));
    return saida;
}

ListaDeAdesivos Ler(const Json& lista) {
    ListaDeAdesivos saida;
    for (const Json& item : lista.items()) {
        if (!item.isObject()) {
            // The null keeps later records at their index in the stored array, whereas Escrever
            // skips nulls.
            saida.push_back(nullptr);
            continue;
        }
        auto adesivo = std::make_shared<AdesivoDaMoto>();
        json::fromValue(item, *adesivo);
        saida.push_back(std::move(adesivo));
    }
    return saida;
}

} // namespace adesivos

} // namespace KelsaVadarez
