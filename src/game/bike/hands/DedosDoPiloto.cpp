/*
 * Measures a rider's fingers by putting muscle presets on his live skeleton, reading back each
 * finger bone's local rotation, and then restoring the pose he had. Preparar runs that sequence
 * and derives joint axes and bone lengths from the straight and bent poses. LerAPele comes after
 * it, either straight away or as a later call, because it needs the bones, lengths and axes
 * already filled in. It samples skin points from the rider's meshes, then works out which fingers
 * share skin and which are complete enough to use.
 */
#include "game/bike/hands/DedosDoPiloto.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/PecasDoBase.h"

namespace KelsaBikeIntegration {
namespace {

/// Our riders' fingers are long for our grips: a preset's curl spends this share of a finger's whole bend, which
/// closes the ring and little fingers snugly round the grip without going into it.
constexpr float k_CurvaNaManopla = 0.55f;

/// The presets put a finger's stretch at 0 when straight and -1 when curled; our muscles put 0 at half bent.
float Estirado(float valor, float curva) {
    // Straight (0) gives muscle 1 for any `curva`. A curl of -1 gives 1 - 1.1 = -0.1 at a `curva`
    // of 0.55, and the full -1 at a `curva` of 1.
    return 1 + 2 * valor * curva;
}

// Saves the local pose of `t` itself and of its whole subtree, so that writing a human pose can be
// undone on every transform it may have moved.
void Descendentes(Transform& t, std::vector<std::pair<Ref<Transform>, Pose>>& salvos) {
    salvos.emplace_back(Ref(&t), Pose{t.localPosition(), t.localRotation()});
    for (int i = 0; i < t.childCount(); ++i) Descendentes(*t.child(i), salvos);
}

} // namespace

// Builds the table once, on the first call, by matching muscle names. "Right Ring 2 Stretched"
// lands at 20 + 3 * 4 + 2 = 34. A name that lacks a side, a finger or a part is ignored, and its
// slot stays -1.
const std::array<int, 40>& ManetesDaMoto::DedosDoPiloto::AcharMusculos() {
    static const std::array<int, 40> s_Musculos = [] {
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
    return s_Musculos;
}

// Writes the same values to both sides. The parts follow the table's order, so component 1 is the
// sideways spread and goes in unscaled, while the other three are stretches and pass through
// Estirado. Absent muscles are skipped.
void ManetesDaMoto::DedosDoPiloto::PorNoDedo(std::span<float> m, int dedo, Vec4 v, float curva) {
    const std::array<int, 40>& tabela = AcharMusculos();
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

// The sideways spread each finger has in the gripping presets. Both measuring poses use it, so
// they differ in stretch alone and the rotation between them is pure bending.
float ManetesDaMoto::DedosDoPiloto::Afastamento(int dedo) {
    switch (dedo) {
    case 0: return (*Polegar).y;
    case 1: return (*IndicadorCobrindo).y;
    case 2: return (*MedioCobrindo).y;
    case 3: return (*Anelar).y;
    default: return (*Minimo).y;
    }
}

// Although const, this moves the real skeleton and leaves it in `pose`; the caller has to save and
// restore the transforms. A missing bone yields identity.
void ManetesDaMoto::DedosDoPiloto::Aplicar(const HumanPose& pose, std::array<Quat, 30>& destino) const {
    Animador->poser().write(pose);
    for (int i = 0; i < 30; ++i) destino[i] = Ossos[i] ? Ossos[i]->localRotation() : Quat::identity();
}

// Must run while the fingers are straight: a last phalanx with no usable child borrows the
// direction of the middle one, which is right only when the two are in line. The result stays zero
// when a needed bone is missing, and that later marks the finger as incomplete.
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
        // A child counts as the fingertip only if it is further away than 0.3 of the middle
        // phalanx. With a 25 mm middle phalanx, anything within 7.5 mm is passed over.
        if (d.length() > 0.3f * l) {
            ponta = d;
            achou = true;
        }
    }
    if (!achou || ponta.lengthSquared() < 1e-12f) ponta = meio * *PontaSobreOMeio;
    Seg[i] = osso.inverseTransformDirection(ponta);
}

// Returns false, with `TemDedos` false, unless the animator is humanoid and has both hands and at
// least one finger bone. Those checks come before any pose is written, so a failed call leaves the
// skeleton untouched.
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
    // Has to come before the first Aplicar, since each of those overwrites the live transforms.
    Descendentes(*animador->transform(), salvos);
    std::array<Quat, 30> flexionado{};
    HumanPose pose;
    animador->poser().read(pose);
    // Only finger muscles change from here on; the rest of the body keeps the pose just read
    // through all five writes.
    HumanPose m = pose;
    PorNaMao(m.muscles, *IndicadorCobrindo, *MedioCobrindo);
    Aplicar(m, PoseFirme);
    PorNaMao(m.muscles, *IndicadorApertando, *MedioApertando);
    Aplicar(m, PoseApertada);
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, *Solta, k_CurvaNaManopla);
    Aplicar(m, PoseSolta);
    // Full bend first and straight last, so the skeleton is still straight when MedirSegmento runs
    // below.
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, {-1, Afastamento(d), -1, -1});
    Aplicar(m, flexionado);
    for (int d = 0; d < 5; ++d) PorNoDedo(m.muscles, d, {0, Afastamento(d), 0, 0});
    Aplicar(m, Reto);
    for (int i = 0; i < 30; ++i) MedirSegmento(i);
    TemDedos = true;
    // The rider is seen as he was: only the measurements keep the presets.
    for (const auto& [t, p] : salvos)
        if (t) t->setLocalPose(p.position, p.rotation);

    // The turn from straight to fully bent gives each joint its axis and its range in degrees.
    for (int i = 0; i < 30; ++i) {
        Eixo[i] = Vec3();
        GrausDoMusculo[i] = 0;
        if (!Ossos[i]) continue;
        float graus = 0;
        Vec3 eixo;
        (Reto[i].inverse() * flexionado[i]).toAngleAxis(graus, eixo);
        // Takes the shorter way round: 350 degrees about an axis becomes 10 degrees about its
        // opposite.
        if (graus > 180) {
            graus = 360 - graus;
            eixo = -eixo;
        }
        // Under one degree the axis is mostly noise, so it stays zero and LerAPele will not count
        // that finger as complete.
        if (graus >= 1 && std::isfinite(eixo.x + eixo.y + eixo.z)) {
            Eixo[i] = eixo.normalized();
            GrausDoMusculo[i] = graus;
        }
    }
    for (int i = 0; i < 30; ++i) RetoNoEixo[i] = Reto[i] * Quat::angleAxis(0, Eixo[i]);
    if (comPele) LerAPele();
    return TemDedos;
}

float ManetesDaMoto::DedosDoPiloto::MaiorPeso(const std::array<float, 4>& pesos) {
    return math::max(math::max(pesos[0], pesos[1]), math::max(pesos[2], pesos[3]));
}

namespace {

/// Cells of the duplicate grid: 21 bits of each coordinate.
int64_t Chave(int x, int y, int z) {
    const auto bits = [](int v) { return static_cast<int64_t>(v) & ((int64_t(1) << 21) - 1); };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

using Grade = std::unordered_map<int64_t, std::vector<int>>;

// Floor, not a plain cast, so that -0.0002 falls in cell -1. Truncation would put it in cell 0 and
// make that cell twice as wide.
std::array<int, 3> Celula(Vec3 p) {
    const float k = ManetesDaMoto::DedosDoPiloto::k_Repetido;
    return {static_cast<int>(std::floor(p.x / k)), static_cast<int>(std::floor(p.y / k)),
            static_cast<int>(std::floor(p.z / k))};
}

// A cell is as wide as the duplicate distance, so a near point can only be in the same cell or one
// of its 26 neighbours. The 2.5e-7 is `k_Repetido` squared; the two must change together.
bool Repetido(const Grade& grade, const std::vector<ManetesDaMoto::DedosDoPiloto::Vertice>& lista, Vec3 p) {
    const std::array<int, 3> c = Celula(p);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                const auto achada = grade.find(Chave(c[0] + x, c[1] + y, c[2] + z));
                if (achada == grade.end()) continue;
                for (const int i : achada->second)
                    if ((lista[i].NoDono - p).lengthSquared() < 2.5e-7f) return true;
            }
    return false;
}

// try_emplace keeps an entry that already exists, so the finger and hand bones entered earlier
// hold on to their own slots.
void Mapear(const Transform& t, int indice, std::unordered_map<const Transform*, int>& mapa) {
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform& filho = *t.child(i);
        mapa.try_emplace(&filho, indice);
        Mapear(filho, indice, mapa);
    }
}

void Renderizadores(const Transform& t, std::vector<const SkinnedMeshRenderer*>& lista) {
    if (const Ref<SkinnedMeshRenderer> r = t.get<SkinnedMeshRenderer>()) lista.push_back(r.get());
    for (int i = 0; i < t.childCount(); ++i) Renderizadores(*t.child(i), lista);
}

} // namespace

// Rebuilds all the skin arrays in three steps: map transforms to 32 slots, gather distinct
// vertices under the slot that weighs most on them, then thin each slot to its limit. It also
// adjusts `Seg` of the last phalanges.
void ManetesDaMoto::DedosDoPiloto::LerPele() {
    PeleOsso.clear();
    PelePeso.clear();
    PeleNoOsso.clear();
    PeleRaio.clear();
    TemPele = false;
    // Each finger bone, then each hand; whatever hangs under a fingertip counts as its last phalanx.
    std::unordered_map<const Transform*, int> mapa;
    std::array<const Transform*, 32> ossoDe{};
    for (int b = 0; b < 30; ++b)
        if (Ossos[b]) mapa.try_emplace(Ossos[b].get(), b), ossoDe[b] = Ossos[b].get();
    for (int m = 0; m < 2; ++m)
        if (Maos[m]) mapa.try_emplace(Maos[m].get(), 30 + m), ossoDe[30 + m] = Maos[m].get();
    for (int b = 2; b < 30; b += 3)
        if (Ossos[b]) Mapear(*Ossos[b], b, mapa);
    // Slot 31, the second palm, gives side 1 and table bone 15; slot 17 gives side 1 and table
    // bone 2.
    const auto lado = [](int entrada) { return entrada < 30 ? entrada / 15 : entrada - 30; };
    const auto naMesa = [](int entrada) { return entrada < 30 ? entrada % 15 : 15; };

    std::array<std::vector<Vertice>, 32> candidatos;
    std::array<Grade, 32> grades;
    std::vector<const SkinnedMeshRenderer*> renderizadores;
    if (Animador) Renderizadores(*Animador->transform(), renderizadores);
    for (const SkinnedMeshRenderer* r : renderizadores) {
        if (KelsaPersonagem::PecasDoBase::EhPeca(r->object()->name())) continue;
        const Asset<Mesh> malha = r->mesh();
        // Reading needs the vertex data still in memory and arrays that match in size, since they
        // are indexed together below.
        if (!malha || malha->verticesReleased()) continue;
        const MeshData& dados = malha->data();
        const std::vector<Ref<Transform>>& ossos = r->bones();
        if (ossos.empty() || dados.bindPoses.empty() || dados.boneWeights.empty() || dados.positions.empty() ||
            dados.boneWeights.size() != dados.positions.size() || dados.bindPoses.size() != ossos.size())
            continue;
        std::vector<int> entradaDoOsso(ossos.size(), -1);
        for (size_t i = 0; i < ossos.size(); ++i)
            if (ossos[i])
                if (const auto achada = mapa.find(ossos[i].get()); achada != mapa.end())
                    entradaDoOsso[i] = achada->second;
        for (size_t v = 0; v < dados.positions.size(); ++v) {
            const BoneWeights& bw = dados.boneWeights[v];
            int dono = -1;
            float maior = 0;
            for (int j = 0; j < 4; ++j) {
                const int osso = bw.bones[j];
                if (osso >= static_cast<int>(ossos.size()) || entradaDoOsso[osso] < 0) continue;
                if (dono < 0 || bw.weights[j] > maior) {
                    dono = entradaDoOsso[osso];
                    maior = bw.weights[j];
                }
            }
            // The owner must also be the heaviest of all four influences. A vertex at 0.6 forearm
            // and 0.4 hand is therefore left out, as it is not really hand skin.
            if (dono < 0 || maior < MaiorPeso(bw.weights) - 1e-4f) continue;
            Vertice c;
            c.Dono = dono;
            float g = 0;
            for (int j = 0; j < 4; ++j) {
                const int osso = bw.bones[j];
                if (osso >= static_cast<int>(ossos.size()) || !ossos[osso] || bw.weights[j] <= 1e-4f) continue;
                const int entrada = entradaDoOsso[osso];
                if (entrada < 0 || lado(entrada) != lado(dono)) continue;
                // Carried rigidly by its bone as it stands, then seen from the finger or hand bone it belongs to.
                const Vec3 mundo =
                    (ossos[osso]->localToWorld() * dados.bindPoses[osso]).transformPoint(dados.positions[v]);
                const Transform& alvo = *ossoDe[entrada];
                c.O[c.Quantos] = naMesa(entrada);
                c.W[c.Quantos] = bw.weights[j];
                // Undoes only rotation and position, not scale, so the stored points keep world
                // lengths.
                c.P[c.Quantos] = alvo.rotation().inverse() * (mundo - alvo.position());
                if (entrada == dono) c.NoDono = c.P[c.Quantos];
                g += bw.weights[j];
                ++c.Quantos;
            }
            // Meshes repeat a vertex at the same place along texture seams and hard edges; without
            // this check those places would crowd out others when the list is thinned.
            if (c.Quantos == 0 || g <= 1e-5f || Repetido(grades[dono], candidatos[dono], c.NoDono)) continue;
            // Influences outside this hand were dropped, so the rest are scaled back to a sum of
            // 1: 0.5 and 0.3 become 0.625 and 0.375.
            for (int j = 0; j < c.Quantos; ++j) c.W[j] /= g;
            const std::array<int, 3> cel = Celula(c.NoDono);
            std::vector<int>& lista = grades[dono][Chave(cel[0], cel[1], cel[2])];
            if (lista.empty()) lista.reserve(2);
            lista.push_back(static_cast<int>(candidatos[dono].size()));
            candidatos[dono].push_back(c);
        }
    }

    const int porOsso = *VerticesPorOsso;
    for (int e = 0; e < 32; ++e) {
        // Slots are written in order and without gaps, so one finger's three slots form a single
        // range; LerAPele relies on this.
        PeleInicio[e] = static_cast<int>(PeleRaio.size());
        const std::vector<Vertice>& lista = candidatos[e];
        // Palms and thumb bones may keep twice as many points.
        const bool grande = e >= 30 || e % 15 < 3;
        const int teto = grande ? 2 * porOsso : porOsso;
        const auto ponto = [&](const std::array<int, 4>& o, const std::array<float, 4>& w, const std::array<Vec3, 4>& p,
                               float raio) {
            // Each point takes four entries in the bone, weight and position arrays and one in
            // `PeleRaio`, so point i's influences start at 4 * i.
            for (int j = 0; j < 4; ++j) {
                PeleOsso.push_back(o[j]);
                PelePeso.push_back(w[j]);
                PeleNoOsso.push_back(p[j]);
            }
            PeleRaio.push_back(raio);
        };
        if (lista.empty()) {
            if (e < 30 && Ossos[e])
                for (float t : {0.25f, 0.55f, 0.85f})
                    ponto({e % 15, -1, -1, -1}, {1, 0, 0, 0}, {Seg[e] * t, Vec3(), Vec3(), Vec3()}, *RaioSemPele);
        } else {
            if (e < 30) TemPele = true;
            const int count = static_cast<int>(lista.size());
            const int k = math::min(count, teto);
            for (int m = 0; m < k; ++m) {
                // Picks evenly through the list: 100 vertices with a limit of 40 give indices 0,
                // 2, 5, 7 and so on. A list within the limit is kept whole.
                const Vertice& c = lista[m * count / k];
                ponto(c.O, c.W, c.P, 0);
            }
            // A fingertip reaches as far as its skin.
            if (e < 30 && e % 3 == 2 && Seg[e].lengthSquared() > 1e-12f) {
                const Vec3 dir = Seg[e].normalized();
                float u = 0;
                // Looks at all the candidates, not just the thinned ones, so the furthest vertex
                // is not missed. The bone may end up longer or shorter than first measured.
                for (const Vertice& c : lista) u = math::max(u, dot(c.NoDono, dir));
                if (u > 0.005f) Seg[e] = dir * u;
            }
        }
        PeleFim[e] = static_cast<int>(PeleRaio.size());
    }
}

// Needs Preparar to have succeeded. Until this runs, `Completo` is all false.
void ManetesDaMoto::DedosDoPiloto::LerAPele() {
    LerPele();
    PeleLida = true;
    for (int f = 0; f < 10; ++f) {
        Vizinhos[f] = 0;
        // First slot of finger f: f = 7 is the second hand's middle finger, 15 + 2 * 3 = 21, so
        // its points run from slot 21 to slot 23.
        const int o = (f / 5) * 15 + (f % 5) * 3;
        for (int i = PeleInicio[o]; i < PeleFim[o + 2]; ++i)
            for (int j = 0; j < 4; ++j) {
                const int osso = PeleOsso[4 * i + j];
                if (osso >= 0 && osso < 15 && osso / 3 != f % 5 && PelePeso[4 * i + j] >= 0.1f)
                    Vizinhos[f] |= 1 << (osso / 3);
            }
    }
    for (int f = 0; f < 10; ++f) {
        const int o = (f / 5) * 15 + (f % 5) * 3;
        bool ok = Ossos[o] && Ossos[o]->parent();
        // `Eixo` is either zero or of unit length, so 0.5 simply tells the two apart. Points made
        // up along a bone count as well, so a finger without skin can still be complete.
        for (int j = 0; j < 3 && ok; ++j)
            ok = Ossos[o + j] && Seg[o + j].lengthSquared() > 1e-10f && Eixo[o + j].lengthSquared() > 0.5f &&
                 PeleFim[o + j] > PeleInicio[o + j];
        Completo[f] = ok;
    }
}

} // namespace KelsaBikeIntegration
