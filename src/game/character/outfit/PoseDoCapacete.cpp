/*
 * Turns a table of recorded muscle values into arm, hand and finger rotations for one particular
 * character. Gravar checks the input, fills the shared muscle tables and calls GravarEm, which
 * plays the frames through the character's own poser, reads the bones back, and then measures
 * elbows, fingertips and palms. The real skeleton moves meanwhile, so its local transforms are
 * saved first and put back on success and on an exception alike. Each measuring step reads the
 * pose the previous one left, so their order matters.
 */
#include "game/character/outfit/PoseDoCapacete.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Muscles.h"

#include <algorithm>
#include <unordered_set>

namespace KelsaPersonagem {
namespace {

using enum HumanBone;

constexpr std::array<HumanBone, 8> s_OssosDoBraco{LeftShoulder,  LeftUpperArm,  LeftLowerArm,  LeftHand,
                                                  RightShoulder, RightUpperArm, RightLowerArm, RightHand};

/// Muscle values of each finger pose, per finger in the kind order "1 Stretched", "Spread", "2 Stretched",
/// "3 Stretched"; both hands alike. 0 is a straight finger and -1 a curled one (see `Estirado`).
constexpr float s_PosesDosDedos[3][5][4] = {
    {{-0.3f, 0, -0.2f, -0.2f},
     {-0.25f, 0.1f, -0.35f, -0.3f},
     {-0.3f, 0, -0.4f, -0.35f},
     {-0.35f, -0.1f, -0.45f, -0.4f},
     {-0.4f, -0.2f, -0.5f, -0.45f}},
    {{-0.35f, -0.2f, -0.4f, -0.3f},
     {0, 0, -0.05f, -0.05f},
     {-0.85f, 0, -0.9f, -0.85f},
     {-0.85f, 0, -0.9f, -0.85f},
     {-0.85f, 0, -0.9f, -0.85f}},
    {{-0.35f, -0.2f, -0.4f, -0.3f},
     {-0.3f, 0, -0.35f, -0.3f},
     {-0.85f, 0, -0.9f, -0.85f},
     {-0.85f, 0, -0.9f, -0.85f},
     {-0.85f, 0, -0.9f, -0.85f}},
};

// Process-wide muscle tables, built on first use; the finger table's presence marks them as built.
Static<std::vector<int>> s_MusculosDoBraco;
// Left Down-Up, left Front-Back, then the same two for the right. An entry of -1 means no muscle
// has that name, and users skip it.
Static<std::array<int, 4>> s_Ombro{std::array<int, 4>{-1, -1, -1, -1}};
Static<std::array<int, 4>> s_Mao{std::array<int, 4>{-1, -1, -1, -1}};
Static<std::vector<int>> s_MusculosDosDedos;

/// The finger table puts a curl at 0 for a straight finger and -1 for a curled one, while our muscles put 0 at half
/// bent: a curl spends this share of the finger's whole bend, which wraps the fingers round the shell without
/// closing them into fists. The same measure as the riders' grips.
constexpr float k_CurvaDosDedos = 0.55f;

// Maps 0 to 1, -0.5 to 0.45 and -1 to -0.1, so even the strongest curl in the table stops close to
// half bent.
float Estirado(float valor) {
    return 1 + 2 * valor * k_CurvaDosDedos;
}

bool EhDoBraco(HumanBone osso) {
    return std::ranges::find(s_OssosDoBraco, osso) != s_OssosDoBraco.end();
}

// Gives the finger's offset within one hand's block of 20 slots, four per finger: "Index" gives 4.
// Names without a finger give -1.
int Dedo(std::string_view nome) {
    constexpr std::string_view dedos[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
    for (int i = 0; i < 5; ++i)
        if (nome.find(dedos[i]) != std::string_view::npos) return i * 4;
    return -1;
}

int Tipo(std::string_view nome) {
    constexpr std::string_view tipos[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
    for (int i = 0; i < 4; ++i)
        if (nome.find(tipos[i]) != std::string_view::npos) return i;
    return -1;
}

using OssoSalvo = PoseGravadaDoCapacete::OssoSalvo;

// Records t and its whole subtree, parent before children. The values are local, so restoring one
// bone does not depend on the others having been restored.
void Salvar(Transform& t, std::vector<OssoSalvo>& salvos) {
    salvos.push_back({&t, t.localPosition(), t.localRotation()});
    for (Transform* filho : t.children()) Salvar(*filho, salvos);
}

void Restaurar(const std::vector<OssoSalvo>& salvos) {
    for (const OssoSalvo& s : salvos) {
        if (!s.osso) continue;
        s.osso->setLocalPosition(s.posicao);
        s.osso->setLocalRotation(s.rotacao);
    }
}

// In degrees, and 0 when either vector has practically no length. The clamp matters because
// rounding can push the cosine just past 1, where acos returns NaN.
float Angulo(Vec3 a, Vec3 b) {
    const float raiz = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (raiz < 1e-15f) return 0;
    return std::acos(std::clamp(dot(a, b) / raiz, -1.0f, 1.0f)) * math::kRadToDeg;
}

/// Null for a bone the character lost: a lost bone only loses its part of the gesture.
Ref<Transform> OssoDe(const Animator& animador, HumanBone osso) {
    try {
        return animador.bone(osso);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string_view NomeDoCulling(AnimatorCulling modo) {
    switch (modo) {
    case AnimatorCulling::Nothing: return "Nothing";
    case AnimatorCulling::Pose: return "Pose";
    case AnimatorCulling::Everything: return "Everything";
    }
    return "?";
}

} // namespace

Asset<PoseDoCapacete> PoseDoCapacete::Carregar(const std::string& caminho) {
    return Resources::load<PoseDoCapacete>(caminho);
}

// Counts the intervals between frames, not the frames: 31 frames at 30 per second last exactly 1
// second.
float PoseDoCapacete::Duracao() const {
    return Quadros < 2 ? 0 : static_cast<float>(Quadros - 1) / QuadrosPorSegundo;
}

// The table is one row of kMuscleCount values per frame and must match that size exactly. Two
// frames are the minimum, since one has no duration.
bool PoseDoCapacete::Valida() const {
    return Quadros > 1 && !Musculos.empty() && size_t(Quadros) * kMuscleCount == Musculos.size();
}

// Blends linearly between neighbouring frames, with t in seconds. At 30 frames per second, t =
// 0.05 gives p = 1.5, halfway between frames 1 and 2. Times outside the recording hold the first
// or last frame, and a bad index or a table too short gives 0.
float PoseDoCapacete::Musculo(int musculo, float t) const {
    if (Quadros < 1 || size_t(Quadros) * kMuscleCount > Musculos.size() || musculo < 0 || musculo >= kMuscleCount)
        return 0;
    const float p = std::clamp(t * QuadrosPorSegundo, 0.0f, static_cast<float>(Quadros - 1));
    const int a = static_cast<int>(std::floor(p));
    const int b = std::min(a + 1, Quadros - 1);
    const float va = Musculos[size_t(a) * kMuscleCount + size_t(musculo)];
    const float vb = Musculos[size_t(b) * kMuscleCount + size_t(musculo)];
    return va + math::clamp01(p - static_cast<float>(a)) * (vb - va);
}

void PoseGravadaDoCapacete::AcharMusculos() {
    if (!(*s_MusculosDosDedos).empty()) return;
    // Two hands of five fingers with four kinds each make 40 slots. Filling them with -1 up front
    // keeps the table non-empty even if no name matches, so the search runs only once.
    std::vector<int> dedos(40, -1), braco;
    std::array<int, 4> ombro{-1, -1, -1, -1}, mao{-1, -1, -1, -1};
    for (int i = 0; i < kMuscleCount; ++i) {
        if (EhDoBraco(boneOfMuscle(i))) braco.push_back(i);
        const std::string_view nome = muscleName(i);
        if (nome == "Left Shoulder Down-Up") ombro[0] = i;
        if (nome == "Left Shoulder Front-Back") ombro[1] = i;
        if (nome == "Right Shoulder Down-Up") ombro[2] = i;
        if (nome == "Right Shoulder Front-Back") ombro[3] = i;
        if (nome == "Left Hand Down-Up") mao[0] = i;
        if (nome == "Left Hand In-Out") mao[1] = i;
        if (nome == "Right Hand Down-Up") mao[2] = i;
        if (nome == "Right Hand In-Out") mao[3] = i;
        int base = -1;
        if (nome.starts_with("Left ")) base = 0;
        if (nome.starts_with("Right ")) base = 20;
        if (base < 0) continue;
        const int dedo = Dedo(nome), tipo = Tipo(nome);
        if (dedo < 0 || tipo < 0) continue;
        // "Left Index 2 Stretched" lands in slot 0 + 4 + 2 = 6, and its right-hand twin in slot
        // 26. GravarDedos uses the same layout.
        dedos[size_t(base + dedo + tipo)] = i;
    }
    *s_MusculosDoBraco = std::move(braco);
    *s_Ombro = ombro;
    *s_Mao = mao;
    *s_MusculosDosDedos = std::move(dedos);
}

// Returns a unit vector at right angles to v. A v along the up axis makes the first cross product
// vanish, so the right axis is tried next; the threshold grows with v's length to keep the test
// about direction.
Vec3 PoseGravadaDoCapacete::Perpendicular(Vec3 v) {
    Vec3 p = cross(v, Vec3::up());
    if (p.lengthSquared() < std::max(v.lengthSquared(), 1e-6f) * 1e-6f) p = cross(v, Vec3::right());
    // Written as a negated comparison so that NaN also ends up here, as does a zero v.
    if (!(p.lengthSquared() > 1e-12f)) return Vec3::up();
    return p.normalized();
}

std::shared_ptr<PoseGravadaDoCapacete> PoseGravadaDoCapacete::Gravar(const Ref<Animator>& animador,
                                                                     const PoseDoCapacete& pose) {
    if (!animador || !pose.Valida()) return nullptr;
    if (!animador->skeleton() || !animador->isHumanoid()) return nullptr;

    AcharMusculos();
    std::vector<OssoSalvo> salvos;
    try {
        return GravarEm(animador, pose, salvos);
    } catch (const std::exception& e) {
        // If the exception came before Salvar ran, the list is empty and this does nothing;
        // otherwise it undoes whatever pose the failed recording left on the character.
        Restaurar(salvos);
        Log::warning("[Capacete] nao deu para gravar a animacao do capacete em {}: {}. Ele poe e tira sem animacao.",
                     animador->object()->name(), e.what());
        return nullptr;
    }
}

std::shared_ptr<PoseGravadaDoCapacete> PoseGravadaDoCapacete::GravarEm(const Ref<Animator>& animador,
                                                                       const PoseDoCapacete& pose,
                                                                       std::vector<OssoSalvo>& salvos) {
    auto g = std::make_shared<PoseGravadaDoCapacete>();
    g->Animador = animador;
    for (size_t k = 0; k < 8; ++k) {
        g->m_Ossos[k] = OssoDe(*animador, s_OssosDoBraco[k]);
        // Indices 0 and 4 are the shoulders, which a character may lack. Upper arm, forearm and
        // hand are required on both sides. Returning here needs no restore because nothing has
        // moved yet.
        if (k % 4 != 0 && !g->m_Ossos[k]) return nullptr;
    }

    std::unordered_set<const Transform*> doEsqueleto;
    // Collects the mapped human bones so that the climb below can skip helper transforms between
    // them. Each arm bone is then recorded relative to its nearest mapped ancestor, or to its
    // direct parent if there is none.
    for (int id = 0; id < kHumanBoneCount; ++id)
        if (const Ref<Transform> osso = OssoDe(*animador, humanBone(id))) doEsqueleto.insert(osso.get());
    for (size_t k = 0; k < 8; ++k) {
        if (!g->m_Ossos[k]) continue;
        Ref<Transform> pai = g->m_Ossos[k]->parent();
        while (pai && !doEsqueleto.contains(pai.get())) pai = pai->parent();
        g->m_Pais[k] = pai ? pai : g->m_Ossos[k]->parent();
    }

    bool temDedo = false;
    for (int lado = 0; lado < 2; ++lado)
        for (int dedo = 0; dedo < 5; ++dedo)
            for (int junta = 0; junta < 3; ++junta) {
                // Fifteen joints per hand, three per finger: the right index finger's last joint
                // is 15 + 3 + 2 = 20.
                Ref<Transform>& f = g->m_Falanges[size_t(lado * 15 + dedo * 3 + junta)];
                f = OssoDe(*animador, fingerBone(lado, dedo, junta));
                temDedo = temDedo || f;
            }
    g->m_Pescoco = OssoDe(*animador, Neck);
    g->m_Cabeca = OssoDe(*animador, Head);

    // A rate of 1 or less is replaced by 30. The duration below divides by this corrected rate, so
    // it stays finite even when the asset's own rate is 0.
    g->m_Fps = pose.QuadrosPorSegundo > 1 ? pose.QuadrosPorSegundo : 30;
    g->m_Quadros = pose.Quadros;
    g->Duracao = static_cast<float>(pose.Quadros - 1) / g->m_Fps;
    g->m_Rel.assign(size_t(pose.Quadros) * 8, Quat::identity());

    // Has to come before the first write to the poser, or the restore would bring back a recorded
    // pose instead of the character's own.
    Salvar(*animador->transform(), salvos);
    {
        const HumanPoser& poser = animador->poser();
        HumanPose p;
        // The current pose is the base: the loop overwrites only the arm, shoulder and wrist
        // muscles, and the others keep the values read here.
        poser.read(p);
        const int n = pose.Quadros;
        // Clamping the frame lets the wrist window run past both ends. At frame 0 the offsets -3
        // to 0 all read frame 0, which therefore weighs 4/7 of the mean.
        const auto valor = [&](int f, int m) {
            return pose.Musculos[size_t(std::clamp(f, 0, n - 1)) * kMuscleCount + size_t(m)];
        };
        for (int f = 0; f < n; ++f) {
            for (const int m : *s_MusculosDoBraco) p.muscles[size_t(m)] = valor(f, m);
            for (const int m : *s_Ombro)
                if (m >= 0) p.muscles[size_t(m)] = std::clamp(p.muscles[size_t(m)], -1.0f, 1.0f);
            // The wrists are smoothed over seven frames: the recording jitters there most.
            for (const int m : *s_Mao) {
                if (m < 0) continue;
                float soma = 0;
                for (int d = -3; d <= 3; ++d) soma += valor(f + d, m);
                p.muscles[size_t(m)] = soma / 7;
            }
            poser.write(p);
            for (size_t k = 0; k < 8; ++k) {
                const Ref<Transform>& osso = g->m_Ossos[k];
                const Ref<Transform>& pai = g->m_Pais[k];
                // Stored relative to the parent, so multiplying the parent's world rotation by
                // this value gives the bone's world rotation. A missing bone stores identity.
                g->m_Rel[size_t(f) * 8 + k] =
                    osso && pai ? pai->rotation().inverse() * osso->rotation() : Quat::identity();
            }
        }
        g->MedirOBracoNeutro(p, poser);
        const float escala = g->EscalaDoCorpo();
        if (temDedo) {
            g->GravarDedos(PoseDosDedos::Pega, p, poser);
            g->GravarDedos(PoseDosDedos::Aperta, p, poser);
            // Must run between the two finger poses around it: it measures the index fingertip
            // while the fingers are still in Aperta. MedirAsMaos later measures the tip in Aponta,
            // the last pose written.
            g->MedirAPontaApertando(escala);
            g->GravarDedos(PoseDosDedos::Aponta, p, poser);
            g->TemDedos = true;
        }
        g->MedirAsMaos(escala);
    }
    Restaurar(salvos);

    if (animador->culling() != AnimatorCulling::Nothing)
        Log::warning("[Capacete] o Animator de {} nao esta em AlwaysAnimate ({}): fora da tela os bracos do capacete "
                     "podem acumular.",
                     animador->object()->name(), NomeDoCulling(animador->culling()));
    return g;
}

// Finds each elbow's hinge axis and rest relations by bending the arm with its other muscles at 0.
// It tries the stretch muscle at -0.6 and 0.6 and keeps the larger bend, so bends of 12 and 70
// degrees keep the 70. The axis and the forearm's rotation are stored relative to the upper arm,
// the hand's relative to the forearm.
void PoseGravadaDoCapacete::MedirOBracoNeutro(HumanPose& pose, const HumanPoser& poser) {
    const auto copia = pose.muscles;
    for (int lado = 0; lado < 2; ++lado) {
        const std::string prefixo = lado == 0 ? "Left " : "Right ";
        const int estica = findMuscle(prefixo + "Forearm Stretch");
        const Ref<Transform>& braco = m_Ossos[size_t(lado * 4 + 1)];
        const Ref<Transform>& antebraco = m_Ossos[size_t(lado * 4 + 2)];
        const Ref<Transform>& mao = m_Ossos[size_t(lado * 4 + 3)];
        if (estica < 0 || !braco || !antebraco || !mao) continue;
        float melhor = 0;
        for (const float candidato : {-0.6f, 0.6f}) {
            // Each trial starts from the same copy, so changes made for one side or candidate do
            // not carry over into the next.
            pose.muscles = copia;
            for (const char* nome : {"Arm Down-Up", "Arm Front-Back", "Arm Twist In-Out", "Forearm Twist In-Out",
                                     "Hand Down-Up", "Hand In-Out"})
                if (const int m = findMuscle(prefixo + nome); m >= 0) pose.muscles[size_t(m)] = 0;
            pose.muscles[size_t(estica)] = candidato;
            poser.write(pose);
            const Vec3 cima = antebraco->position() - braco->position();
            const Vec3 baixo = mao->position() - antebraco->position();
            const float dobra = Angulo(cima, baixo);
            // A nearly straight arm gives a cross product too short to define an axis, so bends up
            // to 20 degrees are ignored. If neither candidate passes, m_TemNeutro is not set for
            // this side.
            if (dobra > std::max(melhor, 20.0f)) {
                const Quat rBraco = braco->rotation(), rAntebraco = antebraco->rotation();
                m_Dobradica[size_t(lado)] = rBraco.inverse() * cross(cima, baixo).normalized();
                m_AntebracoNeutro[size_t(lado)] = rBraco.inverse() * rAntebraco;
                m_DobraNeutra[size_t(lado)] = dobra;
                m_MaoNeutra[size_t(lado)] = rAntebraco.inverse() * mao->rotation();
                m_TemNeutro[size_t(lado)] = true;
                melhor = dobra;
            }
        }
    }
    // Puts the last recorded frame back, the arm pose on which the finger poses are then written.
    pose.muscles = copia;
    poser.write(pose);
}

// Writes one finger pose for both hands and keeps the resulting local rotations, which do not
// depend on where the arm is. The same finger muscles are set each time, so one pose does not mix
// with the one before.
void PoseGravadaDoCapacete::GravarDedos(PoseDosDedos qual, HumanPose& pose, const HumanPoser& poser) {
    const int q = static_cast<int>(qual);
    for (int lado = 0; lado < 2; ++lado)
        for (int dedo = 0; dedo < 5; ++dedo)
            for (int tipo = 0; tipo < 4; ++tipo) {
                const int m = (*s_MusculosDosDedos)[size_t(lado * 20 + dedo * 4 + tipo)];
                if (m < 0 || m >= kMuscleCount) continue;
                const float v = s_PosesDosDedos[q][dedo][tipo];
                // Kind 1 is the spread, which goes in as it is; the three curls need the
                // conversion.
                pose.muscles[size_t(m)] = tipo == 1 ? v : Estirado(v);
            }
    poser.write(pose);
    for (size_t i = 0; i < 30; ++i)
        m_Dedos[size_t(q)][i] = m_Falanges[i] ? m_Falanges[i]->localRotation() : Quat::identity();
}

// Used to scale lengths given in metres. The absolute value covers a mirrored character, and a
// scale near zero counts as 1 so that those lengths do not collapse.
float PoseGravadaDoCapacete::EscalaDoCorpo() const {
    const float s = Animador ? std::abs(Animador->transform()->worldScale().y) : 1;
    return s < 1e-4f ? 1 : s;
}

// Needs the index finger's first joint whenever either of the other two is missing; both callers
// check it. A child of the last joint counts as the tip only if it is farther away than 0.3 of the
// middle segment. Failing that, the segment is extended by k_PontaSobreOMeio of its length.
Vec3 PoseGravadaDoCapacete::PontaDoIndicadorNoMundo(int lado, float escala) const {
    const Ref<Transform>& meio = m_Falanges[size_t(lado * 15 + 4)];
    const Ref<Transform>& ponta = m_Falanges[size_t(lado * 15 + 5)];
    if (meio && ponta) {
        const Vec3 segmento = ponta->position() - meio->position();
        for (Transform* filho : ponta->children())
            if ((filho->position() - ponta->position()).length() > 0.3f * segmento.length()) return filho->position();
        return ponta->position() + segmento * k_PontaSobreOMeio;
    }
    const Ref<Transform>& junta = m_Falanges[size_t(lado * 15 + 3)];
    const Ref<Transform>& mao = m_Ossos[size_t(lado * 4 + 3)];
    return junta->position() + (junta->position() - mao->position()).normalized() * (0.08f * escala);
}

void PoseGravadaDoCapacete::MedirAPontaApertando(float escala) {
    for (int lado = 0; lado < 2; ++lado) {
        const size_t l = size_t(lado);
        // Offsets 3, 6 and 12 are the first joints of the index, middle and little fingers, the
        // same three MedirAsMaos requires.
        m_TemPontaAperta[l] = m_Falanges[l * 15 + 3] && m_Falanges[l * 15 + 6] && m_Falanges[l * 15 + 12];
        if (!m_TemPontaAperta[l]) continue;
        const Ref<Transform>& mao = m_Ossos[l * 4 + 3];
        // Only the rotation is undone, so the offset stays in world units with the body's scale
        // already in it.
        m_PontaAperta[l] = mao->rotation().inverse() * (PontaDoIndicadorNoMundo(lado, escala) - mao->position());
    }
}

// Describes each hand in its own axes: finger direction, palm normal, fingertip and palm centre.
// With finger joints these are measured; without them they are estimated from the forearm.
void PoseGravadaDoCapacete::MedirAsMaos(float s) {
    for (int lado = 0; lado < 2; ++lado) {
        const size_t l = size_t(lado);
        const Ref<Transform>& mao = m_Ossos[l * 4 + 3];
        const Ref<Transform>& antebraco = m_Ossos[l * 4 + 2];
        const Quat inv = mao->rotation().inverse();
        const Vec3 pulso = mao->position();
        const Ref<Transform>& indicador = m_Falanges[l * 15 + 3];
        const Ref<Transform>& medio = m_Falanges[l * 15 + 6];
        const Ref<Transform>& minimo = m_Falanges[l * 15 + 12];
        Vec3 aoLongo, normal;
        if (indicador && medio && minimo) {
            aoLongo = inv * (medio->position() - pulso);
            // If the middle finger's joint sits on the wrist, the forearm's direction replaces it,
            // and a fixed axis is the last resort, so the normalization further down never gets a
            // zero vector.
            if (aoLongo.lengthSquared() < 1e-10f) aoLongo = inv * (pulso - antebraco->position());
            if (aoLongo.lengthSquared() < 1e-10f) aoLongo = Vec3::forward();
            const Vec3 atraves = inv * (indicador->position() - minimo->position());
            // The index-to-little direction is mirrored between the hands, so the sign is flipped
            // for the left to make both normals face the same side of the hand.
            normal = cross(aoLongo, atraves) * (lado == 0 ? -1.0f : 1.0f);
            if (normal.lengthSquared() < 1e-10f) normal = Perpendicular(aoLongo);
            normal = normal.normalized();
            m_Ponta[l] = inv * (PontaDoIndicadorNoMundo(lado, s) - pulso);
            // Halfway from the wrist to the middle finger's first joint, then moved out along the
            // normal by k_PeleDaPalma times the body's scale.
            const Vec3 centro =
                pulso + (medio->position() - pulso) * 0.5f + (mao->rotation() * normal) * (k_PeleDaPalma * s);
            m_Centro[l] = inv * (centro - pulso);
        } else {
            aoLongo = antebraco ? inv * (pulso - antebraco->position()) : Vec3();
            if (aoLongo.lengthSquared() < 1e-10f) aoLongo = Vec3::forward();
            normal = Perpendicular(aoLongo);
            const Vec3 d = aoLongo.normalized();
            // Without the joints the hand is taken to continue the forearm's line, with the tip 9
            // cm from the wrist and the palm centre at half that, both times the body's scale.
            m_Ponta[l] = d * (0.09f * s);
            m_Centro[l] = d * (0.045f * s);
        }
        m_DedosL[l] = aoLongo.normalized();
        m_PalmaL[l] = normal;
        // Without a measured pressing fingertip the ordinary one stands in, so m_PontaAperta is
        // filled for both hands.
        if (!m_TemPontaAperta[l]) m_PontaAperta[l] = m_Ponta[l];
        // Kept inverted so that a look rotation built from the wanted finger and palm directions,
        // multiplied by this, gives the hand bone's rotation.
        m_DoModeloDaMao[l] = Quat::look(m_DedosL[l], m_PalmaL[l]).inverse();
    }
}

} // namespace KelsaPersonagem
