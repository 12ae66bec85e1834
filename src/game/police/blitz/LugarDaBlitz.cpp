#include "game/police/blitz/LugarDaBlitz.h"

namespace KelsaBlitz {

std::string_view NomeDoTipo(TipoDeVia tipo) {
    switch (tipo) {
    case TipoDeVia::Rodovia: return "Rodovia";
    case TipoDeVia::Rua: return "Rua";
    case TipoDeVia::Avenida: return "Avenida";
    }
    return "?";
}

// Wraps any hour into one day: 26 gives 2 and -1 gives 23. Rounding can still yield exactly 24,
// which callers must accept.
float HoraDoDia(float hora) {
    return math::clamp(hora - std::floor(hora / 24) * 24, 0.0f, 24.0f);
}

LugarDaBlitz::LugarDaBlitz(std::string id, std::string nome, std::string bairro, Vec3 ponto, float rumo, int lado,
                           float borda, float guia, float livre, float alturaDaGuia, TipoDeVia tipo,
                           int faixasAEsquerda, std::vector<float> janelas)
    : Id(std::move(id)), Nome(std::move(nome)), Bairro(std::move(bairro)), Ponto(ponto), Rumo(rumo),
      Lado(lado < 0 ? -1 : 1), Borda(borda), Guia(guia), Livre(livre), AlturaDaGuia(alturaDaGuia), Tipo(tipo),
      FaixasAEsquerda(faixasAEsquerda), Janelas(std::move(janelas)) {
    const float s = math::sinDeg(Rumo);
    const float c = math::cosDeg(Rumo);
    Frente = {s, 0, c};
    // The sideways axis is the heading turned by 90 degrees, flipped by Lado. With Rumo 90 and
    // Lado 1, Frente is (1, 0, 0) and this is (0, 0, -1).
    ParaACalcada = {c * float(Lado), 0, -s * float(Lado)};

    // Cones never come nearer the frame's line than 1.6 m.
    float d = Borda - 0.3f;
    // Here d is the offset at the ends of the cone line and e the one along its middle. Borda 5
    // gives d = 4.7 and e = 2.25; Borda 1.9 gives 1.6 for both.
    float e = math::clamp(d, 1.6f, 2.25f);
    d = math::max(d, e);

    float f = 0;
    Policial.x = 0;
    switch (Tipo) {
    case TipoDeVia::Avenida:
        AnguloDasViaturas = 7;
        Parada = {-4, 0.6f};
        Policial.y = Guia + 0.4f;
        Viatura1 = {9, 4.4f};
        LatMinima = -(float(FaixasAEsquerda) * 4.3f + 2.2f);
        f = 4.4f;
        break;
    case TipoDeVia::Rua:
        AnguloDasViaturas = 15;
        Parada = {-4, 0.5f};
        Policial.y = Guia + 0.4f;
        LatMinima = -2.6f;
        // Halfway between Guia and Livre: 2.9 and 7.1 give 5.
        f = (Guia + Livre) / 2;
        e = 1.6f;
        Viatura1 = {9, f};
        break;
    case TipoDeVia::Rodovia:
        AnguloDasViaturas = 15;
        Parada = {-4, Borda - 1.3f};
        Policial.y = Guia + 0.5f;
        LatMinima = -(float(FaixasAEsquerda) * 4.5f + 2.2f);
        // The cars stand 2.2 past Guia unless the midpoint is nearer: 5.5 and 11.4 give min(7.7,
        // 8.45) = 7.7.
        f = math::min(Guia + 2.2f, (Guia + Livre) / 2);
        Viatura1 = {9, f};
        break;
    }
    Viatura2 = {-17, f};
    Policial2 = {4.8f, f + 0.6f};
    Policial3 = {-12.8f, f + 0.6f};
    LatMaxima = Livre;

    // The line narrows from d to e, runs straight and widens again. With d = 4.7 and e = 2.25 the
    // second cone sits at 3.475 and the sixth at 2.985.
    Cones = {{-38, d}, {-31, (d + e) / 2}, {-24, e}, {-17, e}, {-10, e}, {6, e + (d - e) * 0.3f}, {12, d}};
    if (Tipo == TipoDeVia::Rua)
        for (float along = -26; along <= 6.1f; along += 8) Cones.push_back({along, -2.75f});
}

Vec2 LugarDaBlitz::Local(Vec3 mundo) const {
    const Vec3 rel = mundo - Ponto;
    return {dot(rel, Frente), dot(rel, ParaACalcada)};
}

bool LugarDaBlitz::NaJanela(float hora) const {
    const float h = HoraDoDia(hora);
    for (size_t i = 0; i + 1 < Janelas.size(); i += 2) {
        const float a = Janelas[i], b = Janelas[i + 1];
        // The start is included and the end is not. A start later than the end crosses midnight:
        // 20 to 2 is open at 23 and at 1, but closed at 2.
        if (a <= b ? a <= h && h < b : h >= a || h < b) return true;
    }
    return false;
}

std::string LugarDaBlitz::TextoDosHorarios() const {
    std::string texto;
    for (size_t i = 0; i + 1 < Janelas.size(); i += 2) {
        if (!texto.empty()) texto += ", ";
        texto += fmt::format("{:02}h-{:02}h", math::roundToInt(Janelas[i]), math::roundToInt(Janelas[i + 1]));
    }
    return texto;
}

const std::vector<std::shared_ptr<const LugarDaBlitz>>& LugaresDaBlitz::Todos() {
    // Never changes, so it outlives every reset.
    static const std::vector<std::shared_ptr<const LugarDaBlitz>> todos = Montar();
    return todos;
}

std::vector<std::shared_ptr<const LugarDaBlitz>> LugaresDaBlitz::Montar() {
    const auto lugar = [](auto&&... campos) { return std::make_shared<const LugarDaBlitz>(campos...); };
    using enum TipoDeVia;
    // The values follow the constructor's parameter order, and the hours come in start and end
    // pairs; an unpaired last hour would be ignored.
    return {
        lugar("OrlaSul", "Av. Beira-Mar", "Orla", Vec3{-188.91f, -2.763f, 280}, 180.2f, 1, 5.0f, 5.5f, 11.4f, 0.1f,
              Rodovia, 2, std::vector<float>{6, 11, 16, 20}),
        lugar("OrlaNorte", "Rodovia Litorânea", "Orla Norte", Vec3{-169.98f, -2.763f, 647.41f}, 347.4f, 1, 5.5f, 5.7f,
              12.5f, 0.1f, Rodovia, 2, std::vector<float>{11, 14, 20, 2}),
        lugar("Estadio", "Rua do Estádio", "Centro", Vec3{-80, -2.81f, 2.29f}, 90.0f, 1, 2.4f, 2.9f, 7.1f, 0.1f, Rua, 0,
              std::vector<float>{9, 13, 18, 23}),
        lugar("RuaLeste", "Rua Leste", "Quarteirão 06", Vec3{256.8f, 11.081f, 139.9f}, 0.2f, 1, 1.9f, 2.4f, 6.8f, 0.1f,
              Rua, 0, std::vector<float>{4, 9, 13, 17}),
        lugar("AvLeste", "Avenida Leste", "Zona Leste", Vec3{286.01f, 10.089f, 765.5f}, 180.0f, 1, 3.0f, 3.1f, 5.7f,
              0.05f, Avenida, 2, std::vector<float>{14, 19, 23, 4}),
        lugar("RodoviaNorte", "Rodovia Estadual", "Estrada Norte", Vec3{-465.59f, 1.69f, 970.13f}, 112.8f, 1, 5.5f,
              5.6f, 12.5f, 0.0f, Rodovia, 2, std::vector<float>{0, 6, 10, 15}),
    };
}

} // namespace KelsaBlitz
