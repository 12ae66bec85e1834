#include "game/bike/hands/DedosDoPiloto.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"

namespace KelsaBikeIntegration {
namespace {

/// Our riders' fingers are long for our grips: a preset's curl spends this share of a finger's whole bend, which
/// closes the ring and little fingers snugly round the grip without going into it.
constexpr float k_CurvaNaManopla = 0.55f;

/// The presets put a finger's stretch at 0 when straight and -1 when curled; our muscles put 0 at half bent.
float Estirado(float valor, float curva) {
    return 1 + 2 * valor * curva;
}

void Descendentes(Transform& t, std::vector<std::pair<Ref<Transform>, Pose>>& salvos) {
    salvos.emplace_back(Ref(&t), Pose{t.localPosition(), t.localRotation()});
    for (int i = 0; i < t.childCount(); ++i) Descendentes(*t.child(i), salvos);
}

} // namespace

const std::array<int, 40>& ManetesDaMoto::DedosDoPiloto::Musculos() {
    static const std::array<int, 40> tabela = [] {
        std::array<int, 40> t;
        t.fill(-1);
        static constexpr std::string_view dedos[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
        static constexpr std::string_view partes[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
        for (int i = 0; i < kMuscleCount; ++i) {
            const std::string_view nome = muscleName(i);
            const int lado = nome.starts_with("Left ") ? 0 : nome.starts_with("Right ") ? 20 : -1;
            if (lado < 0) continue;
            int dedo = -1, parte = -1;
            for (int f = 0; f < 5 && dedo < 0; ++f)
                if (nome.find(dedos[f]) != std::string_view::npos) dedo = f;
            for (int p = 0; p < 4 && parte < 0; ++p)
                if (nome.find(partes[p]) != std::string_view::npos) parte = p;
            if (dedo >= 0 && parte >= 0) t[lado + dedo * 4 + parte] = i;
        }
        return t;
    }();
    return tabela;
}

void ManetesDaMoto::DedosDoPiloto::PorNoDedo(std::span<float> m, int dedo, Vec4 v, float curva) {
    const std::array<int, 40>& tabela = Musculos();
    for (int lado : {0, 20})
        for (int p = 0; p < 4; ++p) {
            const int i = tabela[lado + dedo * 4 + p];
            if (i < 0 || i >= static_cast<int>(m.size())) continue;
            m[i] = p == 1 ? v[p] : Estirado(v[p], curva);
        }
}

void ManetesDaMoto::DedosDoPiloto::PorNaMao(std::span<float> m, Vec4 indicador, Vec4 medio) {
    PorNoDedo(m, 0, *Polegar, k_CurvaNaManopla);
    PorNoDedo(m, 1, indicador, k_CurvaNaManopla);
    PorNoDedo(m, 2, medio, k_CurvaNaManopla);
    PorNoDedo(m, 3, *Anelar, k_CurvaNaManopla);
    PorNoDedo(m, 4, *Minimo, k_CurvaNaManopla);
}

float ManetesDaMoto::DedosDoPiloto::Afastamento(int dedo) {
    switch (dedo) {
    case 0: return (*Polegar).y;
    case 1: return (*IndicadorCobrindo).y;
    case 2: return (*MedioCobrindo).y;
    case 3: return (*Anelar).y;
    default: return (*Minimo).y;
    }
}

void ManetesDaMoto::DedosDoPiloto::Aplicar(const HumanPose& pose, std::array<Quat, 30>& destino) const {
    Animador->poser().write(pose);
    for (int i = 0; i < 30; ++i) destino[i] = Ossos[i] ? Ossos[i]->localRotation() : Quat::identity();
}

void ManetesDaMoto::DedosDoPiloto::MedirSegmento(int i) {
    Seg[i] = Vec3();
    if (!Ossos[i]) return;
    const Transform& osso = *Ossos[i];
    if (i % 3 < 2) {
        if (Ossos[i + 1]) Seg[i] = osso.inverseTransformDirection(Ossos[i + 1]->position() - osso.position());
        return;
    }
    if (!Ossos[i - 1]) return;
    const Vec3 meio = osso.position() - Ossos[i - 1]->position();
    const float l = meio.length();
    Vec3 ponta;
    bool achou = false;
    for (int c = 0; c < osso.childCount() && !achou; ++c) {
        const Vec3 d = osso.child(c)->position() - osso.position();
        if (d.length() > 0.3f * l) {
            ponta = d;
            achou = true;
        }
    }
    if (!achou || ponta.lengthSquared() < 1e-12f) ponta = meio * *PontaSobreOMeio;
    Seg[i] = osso.inverseTransformDirection(ponta);
}

bool ManetesDaMoto::DedosDoPiloto::Preparar(Ref<Animator> animador, bool comPele) {
    Animador = animador;
    TemDedos = TemPele = PeleLida = false;
    Completo.fill(false);
    Ossos.fill(nullptr);
    PeleInicio.fill(0);
    PeleFim.fill(0);
    if (!animador || !animador->isHumanoid()) return false;
    bool algum = false;
    for (int m = 0; m < 2; ++m)
        for (int j = 0; j < 15; ++j) {
            Ossos[m * 15 + j] = animador->bone(fingerBone(m, j / 3, j % 3));
            algum = algum || Ossos[m * 15 + j];
        }
    for (int m = 0; m < 2; ++m) {
        Maos[m] = animador->bone(onSide(HumanBone::LeftHand, m));
        Antebracos[m] = animador->bone(onSide(HumanBone::LeftLowerArm, m));
        Bracos[m] = animador->bone(onSide(HumanBone::LeftUpperArm, m));
    }
    if (!algum || !Maos[0] || !Maos[1]) return false;

    std::vector<std::pair<Ref<Transform>, Pose>> salvos;
    Descendentes(*animador->transform(), salvos);
    std::array<Quat, 30> flexionado{};
    HumanPose pose;
    animador->poser().read(pose);
    HumanPose m = pose;
    PorNaMao(m.muscles, *IndicadorCobrindo, *MedioCobrindo);
    Aplicar(m, PoseFirme);
    PorNaMao(m.muscles, *IndicadorApertando, *MedioApertando);
    Aplicar(m, PoseApertada);
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, *Solta, k_CurvaNaManopla);
    Aplicar(m, PoseSolta);
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, {-1, Afastamento(d), -1, -1});
    Aplicar(m, flexionado);
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, {0, Afastamento(d), 0, 0});
    Aplicar(m, Reto);
    for (int i = 0; i < 30; ++i) MedirSegmento(i);
    TemDedos = true;
    // The rider is seen as he was: only the measurements keep the presets.
    for (const auto& [t, p] : salvos)
        if (t) t->setLocalPose(p.position, p.rotation);

    for (int i = 0; i < 30; ++i) {
        Eixo[i] = Vec3();
        GrausDoMusculo[i] = 0;
        if (!Ossos[i]) continue;
        float graus = 0;
        Vec3 eixo;
        (Reto[i].inverse() * flexionado[i]).toAngleAxis(graus, eixo);
        if (graus > 180) {
            graus = 360 - graus;
            eixo = -eixo;
        }
        if (graus >= 1 && std::isfinite(eixo.x + eixo.y + eixo.z)) {
            Eixo[i] = eixo.normalized();
            GrausDoMusculo[i] = graus;
        }
    }
    if (comPele) LerAPele();
    return TemDedos;
}

void ManetesDaMoto::DedosDoPiloto::LerPele() {
    // Our riders' skins are not kept on the CPU: each finger bone gets points along its length instead.
    PeleNoOsso.clear();
    PeleRaio.clear();
    for (int b = 0; b < 32; ++b) {
        PeleInicio[b] = static_cast<int>(PeleNoOsso.size());
        if (b < 30 && Ossos[b])
            for (float t : {0.25f, 0.55f, 0.85f}) {
                PeleNoOsso.push_back(Seg[b] * t);
                PeleRaio.push_back(*RaioSemPele);
            }
        PeleFim[b] = static_cast<int>(PeleNoOsso.size());
    }
    TemPele = false;
}

void ManetesDaMoto::DedosDoPiloto::LerAPele() {
    LerPele();
    PeleLida = true;
    for (int f = 0; f < 10; ++f) {
        const int o = (f / 5) * 15 + (f % 5) * 3;
        bool ok = Ossos[o] && Ossos[o]->parent();
        for (int j = 0; j < 3 && ok; ++j)
            ok = Ossos[o + j] && Seg[o + j].lengthSquared() > 1e-10f && Eixo[o + j].lengthSquared() > 0.5f &&
                 PeleFim[o + j] > PeleInicio[o + j];
        Completo[f] = ok;
    }
}

} // namespace KelsaBikeIntegration
