#include "game/workshop/accessories/TabelaDosAcessorios.h"

#include "engine/core/Text.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

/// Where a bike's handlebar is, in metres in its model's space (origin on the ground, z forward), the right side.
struct Guidao {
    std::string_view Id;
    Vec3 Manopla;        ///< Centre of the right grip.
    Vec3 EixoDaManopla;  ///< Along the grip, outwards.
    Vec3 Cabeca;         ///< The steering axis at the top yoke: where the handlebar's anchor sits.
    float Caster = 0;    ///< Degrees the anchor is raked back about x.
    float Ergue = 0.01f; ///< Of the mirror clamp above the bar.
};

// clang-format off
constexpr Guidao k_Guidoes[] = {
    {"Vevir", {0.305f, 1.055f, 0.215f}, {0.96f, -0.04f, -0.28f}, {0, 0.94f, 0.348288f}, 26},
    {"XRE", {0.35f, 1.23f, 0.30f}, {0.97f, 0.0f, -0.24f}, {0, 1.12f, 0.442446f}, 26},
    {"R1250", {0.39f, 1.185f, 0.235f}, {0.97f, 0.0f, -0.24f}, {0, 1.05f, 0.416958f}, 25.5f},
    {"Tiger", {0.375f, 1.16f, 0.30f}, {0.97f, 0.0f, -0.24f}, {0, 1.02f, 0.485818f}, 24.5f},
};
// clang-format on

/// The meshes of each option, right then left, and the scale they were modelled at.
struct Forma {
    std::string_view Opcao;
    std::string_view Direito, Esquerdo;
    Vec3 Escala;
    bool TemSeta;
    Vec3 Seta; ///< The signal's point on the right mesh, in metres from its clamp, bar axes.
};

// clang-format off
constexpr Forma k_Formas[] = {
    {"a", "A_Retro_1", "A_Retro_2", Vec3::one() * 6.1891f, false, {}},
    {"b", "B_Retro_1", "B_Retro_1.001", Vec3::one() * 114.8152f, false, {}},
    {"c", "C_Retro_2", "C_Retro_1", Vec3::one() * 104.2566f, false, {}},
    {"d", "D_Retro_2", "D_Retro_1", Vec3::one() * 120.3611f, true, {0.207f, 0.128f, 0.052f}},
    {"e", "E_Retro_2", "E_Retro_1", Vec3::one() * 0.518f, true, {0.196f, 0.214f, 0.036f}},
    {"f", "F_Retro_2", "F_Retro_1", {90.2223f, 101.6981f, 1.4009f}, false, {}},
    {"g", "G_Retro_2", "G_Retro_1", Vec3::one() * 131.5702f, true, {0.192f, 0.2f, 0.04f}},
};
constexpr Forma k_Protetores{"com", "ProtetorDeMão-02", "ProtetorDeMão-01", // not translated: mesh names
                             {119.8187f, 104.7637f, 104.7637f}, false, {}};
// clang-format on

/// The grip's own axes: x along the bar outwards, level, y up, z ahead of the bar.
Quat EixosDaManopla(Vec3 eixo) {
    const Vec3 fora = Vec3{eixo.x, 0, eixo.z}.normalized();
    return Quat::look(cross(fora, Vec3::up()), Vec3::up());
}

Vec3 Espelhado(Vec3 v) {
    return {-v.x, v.y, v.z};
}

std::vector<TabelaDosAcessorios::Item> Itens(const Guidao& guidao) {
    const Quat caster = Quat::euler(-guidao.Caster, 0, 0);
    const Quat paraOGuidao = caster.inverse();
    const Vec3 fora = guidao.EixoDaManopla.normalized();
    std::vector<TabelaDosAcessorios::Item> itens;
    // The left meshes are the right ones mirrored across x, and so is every placement.
    const Quat eixosDireitos = EixosDaManopla(fora);
    const Quat eixosEsquerdos = Quat::look(Espelhado(eixosDireitos.forward()), Vec3::up());
    const auto colocar = [&](std::string_view peca, const Forma& forma, Vec3 pe) {
        for (const bool esquerdo : {false, true}) {
            const Vec3 ponto = esquerdo ? Espelhado(pe) : pe;
            const Quat eixos = esquerdo ? eixosEsquerdos : eixosDireitos;
            TabelaDosAcessorios::Item item{.Peca = peca,
                                           .Opcao = forma.Opcao,
                                           .No = esquerdo ? forma.Esquerdo : forma.Direito,
                                           .Esquerdo = esquerdo,
                                           .TemSeta = forma.TemSeta,
                                           .Pos = paraOGuidao * (ponto - guidao.Cabeca),
                                           .Esc = forma.Escala,
                                           .Rot = paraOGuidao * eixos};
            if (forma.TemSeta) {
                const Vec3 seta = ponto + eixos * (esquerdo ? Espelhado(forma.Seta) : forma.Seta);
                item.SetaPos = paraOGuidao * (seta - guidao.Cabeca);
                item.SetaFrente = paraOGuidao * Vec3::forward();
            }
            itens.push_back(item);
        }
    };
    // The mirrors clamp beside the lever perch, where the bike's own stand.
    const Vec3 grampo = guidao.Manopla - fora * 0.118f + Vec3{0, guidao.Ergue, 0.01f};
    for (const Forma& forma : k_Formas) colocar("retrovisor", forma, grampo);
    // The guards bolt to the bar end.
    colocar("protetor", k_Protetores, guidao.Manopla + fora * 0.088f);
    return itens;
}

TabelaDosAcessorios::Moto Montar(const Guidao& guidao) {
    const Quat paraOGuidao = Quat::euler(-guidao.Caster, 0, 0).inverse();
    const Vec3 meio{0, guidao.Manopla.y, guidao.Manopla.z};
    return {.Id = guidao.Id,
            .Retrovisores = "abcdefg",
            .Protetor = true,
            .CameraDoRetrovisorNoCorpo = false,
            .CameraDoRetrovisor = paraOGuidao * (meio + Vec3{0, 0.13f, 0.02f} - guidao.Cabeca),
            .CameraDoProtetor = paraOGuidao * (meio + Vec3{0, -0.01f, 0.04f} - guidao.Cabeca),
            .TamanhoDoRetrovisor = 1.1f,
            .TamanhoDoProtetor = 0.95f,
            .Itens = Itens(guidao)};
}

} // namespace

const TabelaDosAcessorios::Item* TabelaDosAcessorios::Moto::DaTabela(std::string_view peca, std::string_view opcao,
                                                                     bool esquerdo) const {
    for (const Item& item : Itens)
        if (item.Peca == peca && item.Opcao == opcao && item.Esquerdo == esquerdo) return &item;
    return nullptr;
}

const std::vector<TabelaDosAcessorios::Moto>& TabelaDosAcessorios::Motos() {
    static const std::vector<Moto> k_Motos = [] {
        std::vector<Moto> motos;
        for (const Guidao& guidao : k_Guidoes) motos.push_back(Montar(guidao));
        return motos;
    }();
    return k_Motos;
}

const TabelaDosAcessorios::Moto* TabelaDosAcessorios::Da(std::string_view id) {
    if (id.empty()) return nullptr;
    for (const Moto& moto : Motos())
        if (text::equalsIgnoreCase(moto.Id, id)) return &moto;
    return nullptr;
}

} // namespace KelsaVadarez
