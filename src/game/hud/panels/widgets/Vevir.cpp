/*
 * Draws the parts of a segmented LCD dash: digits over faint ghost segments, a rev bar that climbs
 * and then turns right, printed frames, ribbed lamp lenses and chamfered buttons. Layering depends
 * on the order of the calls, with ghosts, bases and larger outlines added before what lies on top
 * of them. The rev bar's middle line and its label positions are separate formulas with the same
 * spacing, 27 units per thousand on the climb and 32 on the level part, so they must be changed
 * together.
 */
#include "game/hud/panels/widgets/Vevir.h"

#include "engine/ui/UiRect.h"

namespace KelsaPainel {

namespace {

Vec2 Centro(float mil) {
    // Both branches give {107, 98} at 3, so the line has no break. Past that point it rises 9 more
    // units up to 4 and then stays level.
    const Vec2 naGrade = mil <= 3 ? Vec2{99 + 8 * math::max(0, mil - 2), 17 + 27 * mil}
                                  : Vec2{107 + 32 * (mil - 3), 98 + 9 * math::min(1, mil - 3)};
    return naGrade - Vec2{200, 70};
}

} // namespace

void DigitosVevir::buildMesh(UiMesh& vh) {
    const float h = rect().height;
    const Vec2 ponto = Vec2{h, h} * 0.09f;
    bool primeira = true;
    Percorrer(0.68f, [&](const Casa& casa) {
        // The exchange clears the flag on the first call, whatever its character, so a half-digit
        // ghost can appear in the first place alone.
        const int fantasma = std::exchange(primeira, false) && PrimeiroEhUm ? 1 : 8;
        const float largura = 0.58f * h * casa.aperto;
        // A blank place still shows its ghost, as an unlit LCD digit does.
        if (casa.letra == ' ' || std::isdigit(casa.letra))
            MeshXre::Digito(vh, {casa.x, 0}, largura, h, fantasma, CoresDaVevir::Fantasma);
        if (std::isdigit(casa.letra)) MeshXre::Digito(vh, {casa.x, 0}, largura, h, casa.letra - '0', color());
        if (casa.letra == '-') MeshXre::Retangulo(vh, {casa.x, 0}, {0.43f * h * casa.aperto, 0.095f * h}, color());
        if (casa.letra == '.') MeshXre::Retangulo(vh, {casa.x, -0.42f * h}, ponto, color());
        if (casa.letra == ':')
            for (const float y : {0.21f, -0.21f}) MeshXre::Retangulo(vh, {casa.x, y * h}, ponto, color());
    });
}

Vec2 FitaRpmVevir::PosicaoNumero(int i) {
    return i < 4 ? Vec2{-116, 27.0f * i - 52} : Vec2{32.0f * (i - 3) - 93, 53};
}

void FitaRpmVevir::buildMesh(UiMesh& vh) {
    constexpr Cores k_Normal{{0.021, 0.05, 0.1}, CoresDaVevir::Branco};
    constexpr Cores k_Vermelha{{0.28, 0.008, 0.004}, {1, 0.04, 0.015}};
    const Faixa faixa = [](UiMesh& vh, float ini, float fim, Color cor) { AoLongo(vh, Centro, 3.6f, ini, fim, cor); };
    // 55 cells of 0.2 cover 0 to 11. The 0.025 margins leave a gap of 0.05 and also keep the red
    // test clear of rounding: cell 44 starts at 8.825, cell 45 at 9.025.
    for (int i = 0; i < 55; ++i) {
        const float ini = 0.2f * i + 0.025f;
        Trecho(vh, faixa, ini, 0.2f * (i + 1) - 0.025f, Fracao() * 11, ini >= 9 ? k_Vermelha : k_Normal);
    }
}

void AcabamentoVevir::buildMesh(UiMesh& vh) {
    const Color cor = color().withAlpha(0.75f);
    constexpr Vec2 k_Tanque[] = {{-173, 48}, {-148, 48}, {-154, 7}, {-173, 7}};
    for (int i = 0; i < 4; ++i) MeshXre::Linha(vh, k_Tanque[i], k_Tanque[(i + 1) % 4], 0.85f, cor);
    MeshXre::Moldura(vh, Rect::fromMinMax({-185, -65}, {-136, -5}), 0.85f, cor);
    MeshXre::Linha(vh, {-185, -20}, {-136, -20}, 0.7f, cor);
}

void TampaVevir::buildMesh(UiMesh& vh) {
    const Vec2 noPai = get<UiRect>()->position();
    // The limit is in the parent's space, so subtracting this rect's position brings it into local
    // space. The default limit leaves the top edge as it is.
    const Vec2 de = rect().min(), ate{rect().xMax(), math::min(rect().yMax(), LimiteSuperior - noPai.y)};
    MeshXre::Retangulo(vh, (de + ate) / 2, ate - de, color());

    // The half-millimetre grid is the parent's, so that neighbouring lenses line up.
    for (int i = math::floorToInt((de.y + noPai.y) * 2); i < math::ceilToInt((ate.y + noPai.y) * 2); ++i) {
        // Rounding outwards includes cells that the edges cut: a left edge at 3.2 in the parent
        // gives j = 6, a cell that starts at 3.0.
        for (int j = math::floorToInt((de.x + noPai.x) * 2); j < math::ceilToInt((ate.x + noPai.x) * 2); ++j) {
            const Vec2 canto = Vec2(j, i) / 2 - noPai;
            // Trims the cell to the lens, so border cells may be narrower than 0.5.
            const Rect celula = Rect::fromMinMax({math::max(canto.x, de.x), math::max(canto.y, de.y)},
                                                 {math::min(canto.x + 0.5f, ate.x), math::min(canto.y + 0.5f, ate.y)});
            const Vec2 meio = celula.center();
            const float ateABorda = std::min({meio.x - de.x, meio.y - de.y, ate.x - meio.x, ate.y - meio.y});
            // Diagonal bands four cells wide, with a one-cell checker added below: i + j = 5 gives
            // 0.055 - 0.005 = 0.05, and i + j = 2 gives 0.18.
            const float listra = (i + j) & 4 ? 0.055f : 0.155f;
            const float xadrez = (i + j) & 1 ? -0.005f : 0.025f;
            // The pattern fades in from a plain 0.105 at the edge and is complete 0.7 units
            // inside.
            const float cinza = math::lerp(0.105f, listra + xadrez, ateABorda / 0.7f);
            MeshXre::Retangulo(vh, celula.center(), celula.size(), Color::grey(cinza));
        }
    }
}

void BotaoVevirGraphic::Desenhar(UiMesh& vh, float escala, Color cor) const {
    const float a = rect().width / 2 * escala, b = rect().height / 2 * escala;
    // Limiting the chamfer to half of either side keeps the corners from crossing; it scales with
    // the outline, so nested layers keep their proportions.
    const float d = std::min({a, b, Chanfro * escala});
    MeshXre::Poligono(
        vh, {{d - a, -b}, {a - d, -b}, {a, d - b}, {a, b - d}, {a - d, b}, {d - a, b}, {-a, b - d}, {-a, d - b}}, cor);
}

void BotaoVevirGraphic::buildMesh(UiMesh& vh) {
    // Layers go from large to small, leaving a rim of each visible.
    Desenhar(vh, 1, {0.3, 0.33, 0.36});
    if (Moldura) return Desenhar(vh, 0.94f, {0.023, 0.028, 0.033});
    Desenhar(vh, 0.88f, {0.085, 0.097, 0.11});
    Desenhar(vh, 0.78f, {0.17, 0.19, 0.21});
}

} // namespace KelsaPainel
