/*
 * Builds the washer's foam, water and air tools, moves them between the machine and the player's
 * hands, and fires the chosen one. Montar must run first, since it creates the nozzles, particles
 * and sound that the rest works on. While a tool is held, the update pass reads keys and mouse and
 * finds the aim point, and the late pass then traces the jet from the nozzle, washes the target
 * and drives particles, sound and motor. Per-tool data sits in parallel arrays read through
 * Indice. Picking up changes the player's facing and camera, which putting away or destruction
 * must undo.
 */
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaoNaPistola.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"

#include <cmath>

namespace KelsaLavaRapido {
namespace {

using P = ModelosDoLavaRapido::Primitiva;

// The position here is also the number key that picks the tool in Entrada. The name, sound and
// particle tables are read by Indice instead, so their rows must follow the numeric values of
// Ferramenta.
constexpr std::array<Ferramenta, 3> k_Todas{Ferramenta::Espuma, Ferramenta::Agua, Ferramenta::Soprador};
constexpr std::array<const char*, 3> k_Nomes{"Espuma", "Agua", "Soprador"};
constexpr std::array<const char*, 3> k_Sons{"espuma", "agua", "soprador"};

// Settings for one particle effect. In the paired values x is the minimum and y the maximum; for
// the jets, speed, rate and cone are also copied into members, because Soltar launches those
// particles itself.
struct Sistema {
    const char* nome;
    bool esticado;
    Color cor;
    Vec2 tamanho;
    float vida, gravidade, taxa;
    Vec2 velocidade;
    // Half-opening in degrees; Soltar converts it to radians before taking the tangent.
    float cone;
};

// Foam, water and air: their jets, then their splashes, and the droplets the blower drives off the body.
constexpr std::array<Sistema, 3> k_Jatos{{
    {"Jato de espuma", false, {0.95f, 0.96f, 0.98f, 0.85f}, {0.025f, 0.06f}, 0.55f, 0.45f, 260, {7.36f, 8}, 5},
    {"Jato de agua", true, {0.82f, 0.9f, 1, 0.5f}, {0.025f, 0.05f}, 0.4f, 0.35f, 320, {17, 18.36f}, 2.2f},
    {"Ar do soprador", false, {0.9f, 0.93f, 0.96f, 0.08f}, {0.08f, 0.22f}, 0.3f, 0, 70, {7.65f, 9}, 9},
}};
constexpr std::array<Sistema, 3> k_Respingos{{
    {"Espuma batendo", false, {0.95f, 0.96f, 0.98f, 0.8f}, {0.04f, 0.09f}, 0.5f, 0.3f, 70, {0.3f, 1.2f}, 60},
    {"Respingo de agua", false, {0.88f, 0.94f, 1, 0.55f}, {0.02f, 0.06f}, 0.35f, 1, 150, {1.2f, 3.6f}, 70},
    {"Ar batendo", false, {0.9f, 0.93f, 0.96f, 0.06f}, {0.15f, 0.35f}, 0.4f, 0, 30, {0.6f, 1.6f}, 70},
}};
constexpr Sistema k_Gotas{"Gotas sopradas", false, {0.85f, 0.92f, 1, 0.75f}, {0.015f, 0.035f}, 0.35f, 0.9f, 60,
                          {3.5f, 6},        25};

// Builds a stopped, empty system under the given parent, so nothing shows until a caller plays it.
// Particles live in world space and do not swing along with the tool after they have left it.
Ref<ParticleSystem> Particulas(const Sistema& s, const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create(s.nome, pai);
    const Ref<ParticleSystem> p = objeto->add<ParticleSystem>();
    p->stop();
    p->clear();
    p->looping = true;
    p->playsOnEnable = false;
    p->duration = 1;
    p->lifetime = s.vida;
    p->speed = {s.velocidade.x, s.velocidade.y};
    p->size = {s.tamanho.x, s.tamanho.y};
    p->color = s.cor;
    p->gravity = s.gravidade;
    p->worldSpace = true;
    p->scalesParticles = true;
    // Room for one and a half times the steady population, plus ten. The foam jet lives 0.55 s at
    // 260 per second, which is 143 alive; times 1.5 is 214.5, rounded up to 215, giving 225.
    p->maxParticles = static_cast<int>(std::ceil(s.vida * s.taxa * 1.5f)) + 10;
    p->rate = s.taxa;
    p->shape.kind = EmitterKind::Cone;
    p->shape.angle = s.cone;
    p->shape.radius = 0.006f;
    p->colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0.85f, 0.6f}, {0, 1}}};
    p->sizeOverLife = Curve::easeInOut(0, 0.7f, 1, 1.6f);
    p->setMaterial(ModelosDoLavaRapido::Gota());
    p->setShadowMode(ShadowMode::Off);
    if (s.esticado) {
        p->facing = ParticleFacing::Stretched;
        p->velocityScale = 0.03f;
        p->lengthScale = 1.2f;
    }
    return p;
}

// Reads the player's effects volume and falls back to full volume if that throws, so a sound
// settings failure cannot interrupt the jet's frame.
float FatorDosEfeitos() {
    try {
        return KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
    } catch (const std::exception&) {
        return 1;
    }
}

// Rotation that looks along the jet mirrored by the surface, using d - 2(d·n)n. A jet going
// forward and down onto a floor splashes forward and up. A normal shorter than 0.1 is replaced by
// -d, which sends the splash straight back.
Quat OlharRefletido(Vec3 d, Vec3 n) {
    const Vec3 normal = n.lengthSquared() > 0.01f ? n.normalized() : -d;
    const Vec3 refletido = d - normal * (2 * dot(d, normal));
    return Quat::look(refletido, Vec3::up());
}

// Accepts a null system and stops only one that is emitting, so it can be called every frame.
void Parar(const Ref<ParticleSystem>& p) {
    if (p && p->isEmitting()) p->stop();
}

// True for the player's root or anything below it, which keeps rays from landing on his own body.
// With no player it is false and no collider gets skipped.
bool EhDoJogador(const Collider& c, const Transform* jogador) {
    const Transform* t = c.transform().get();
    return jogador && (t == jogador || t->isChildOf(jogador));
}

} // namespace

void FerramentasDoLavador::Montar(Ref<MaquinaDaLavadora> maquina, Ref<MangueiraDaLavadora> mangueira) {
    m_Maquina = std::move(maquina);
    m_Mangueira = std::move(mangueira);
    m_Pistola = SceneObject::create("Ferramenta do lavador", this)->transform();
    // The variants have to exist before the loop below, because each jet is parented to the nozzle
    // that building its tool creates.
    for (const Ferramenta f : {Ferramenta::Agua, Ferramenta::Espuma, Ferramenta::Soprador}) MontarFerramenta(f);
    for (const Ferramenta f : k_Todas) {
        const int i = Indice(f);
        m_Jato[i] = Particulas(k_Jatos[i], m_Bico[i].get());
        // The jet system plays with a zero rate, so it emits nothing by itself. Soltar adds every
        // particle by hand at the real rate, which is kept in m_TaxaDoJato.
        m_Jato[i]->rate = 0;
        m_TaxaDoJato[i] = k_Jatos[i].taxa;
        m_VelDoJato[i] = k_Jatos[i].velocidade;
        m_ConeDoJato[i] = k_Jatos[i].cone;
        m_Jato[i]->play();
        m_Respingo[i] = Particulas(k_Respingos[i], this);
    }
    m_Gotas = Particulas(k_Gotas, m_Pistola.get());
    m_Som = m_Pistola->object()->add<SoundSource>();
    m_Som->setLooping(true);
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(0.65f);
    m_Som->setMinDistance(2);
    m_Som->setMaxDistance(35);
    m_Som->setRolloff(Rolloff::Linear);
    m_Som->setDopplerLevel(0);
    // Starts silent; Som raises the volume gradually and starts playback once it is audible.
    m_Som->setVolume(0);
    m_Atual = Ferramenta::Agua; // so that choosing the foam sets everything up
    Escolher(Ferramenta::Espuma);
    if (m_Mangueira) m_Mangueira->Ponta = m_Conector[Indice(Ferramenta::Espuma)];
}

// Tries the models first and falls back to primitive shapes. Both routes fill the same nozzle,
// left-hand and connector slots, so later code need not know which one was used, apart from the
// hands, which are told through DoModelo.
void FerramentasDoLavador::MontarFerramenta(Ferramenta f) {
    const Ref<SceneObject> objeto = SceneObject::create(k_Nomes[Indice(f)], m_Pistola.get());
    if (!DosModelos(f, *objeto)) DasPrimitivas(f, *objeto);
    m_Variante[Indice(f)] = objeto;
}

// Assembles the tool from its models and derives the working points from named nodes in them. It
// is all or nothing: false means that no model was left under the object and that the slots are
// still unset.
bool FerramentasDoLavador::DosModelos(Ferramenta f, SceneObject& objeto) {
    const int i = Indice(f);
    std::vector<std::string_view> nomes;
    if (f == Ferramenta::Espuma)
        nomes = {"Pistola", "CanhaoEspuma"};
    else if (f == Ferramenta::Agua)
        nomes = {"Pistola", "LancaAgua"};
    else
        nomes = {"Soprador"};
    std::vector<Ref<SceneObject>> modelos;
    for (const std::string_view nome : nomes) {
        const Ref<SceneObject> m =
            ModelosDoLavaRapido::Modelo(nome, &objeto, "Punho", nome == "Pistola" ? "Frente" : "Bico", "Cima");
        if (!m) {
            // Removes the parts already loaded, at once, so that a pistol without its lance does
            // not remain inside the primitive version.
            for (const Ref<SceneObject>& feito : modelos) destroyNow(feito.get());
            return false;
        }
        modelos.push_back(m);
    }
    const Transform& eu = *objeto.transform();
    // Searches from the last model back, so the lance or cannon overrides the pistol where both
    // have the node. The nozzle and the left hand belong to the part in front.
    const auto ultimo = [&](std::string_view nome) -> Ref<Transform> {
        for (auto m = modelos.rbegin(); m != modelos.rend(); ++m)
            if (const Ref<Transform> t = ModelosDoLavaRapido::Achar((*m)->transform().get(), nome)) return t;
        return nullptr;
    };
    // Searches from the pistol onwards, since the hose connector and the grip belong to the base
    // part.
    const auto primeiro = [&](std::string_view nome) -> Ref<Transform> {
        for (const Ref<SceneObject>& m : modelos)
            if (const Ref<Transform> t = ModelosDoLavaRapido::Achar(m->transform().get(), nome)) return t;
        return nullptr;
    };
    // Converts a node's world position to the tool's space, or uses the given reserve, already in
    // that space, when the node is missing.
    const auto local = [&](const Ref<Transform>& t, Vec3 reserva) {
        return t ? eu.inverseTransformPoint(t->position()) : reserva;
    };
    const Vec3 bico = local(ultimo("Bico"), {0, 0.045f, 0.6f});
    m_Bico[i] = SceneObject::create(f == Ferramenta::Soprador ? "Saida do ar" : "Saida do jato", &objeto)->transform();
    // Only the position comes from the model. No rotation is set, and Jato fires along this
    // transform's forward, so the tool's own forward axis decides where the jet goes.
    m_Bico[i]->setLocalPosition(bico);
    const Vec3 mao = local(ultimo("MaoEsquerda"), {-0.05f, 0, 0.3f});
    // Keeps the left hand on the negative x side and at least 0.045 from the centre, whatever the
    // sign in the model. A node at x = -0.05 gives -0.07; one at 0.01 gives 0.03, which is raised
    // to 0.045 and becomes -0.045.
    const float x = -std::max(std::abs(mao.x) + 0.02f, 0.045f);
    m_PegaE[i] = SceneObject::create("Mao esquerda", &objeto)->transform();
    m_PegaE[i]->setLocalPosition(f == Ferramenta::Espuma ? Vec3(x, mao.y, mao.z) : Vec3(x, mao.y - 0.055f, mao.z));
    const Vec3 c = local(primeiro("Conector"), {0, -0.1f, -0.03f});
    const Vec3 g = local(primeiro("Punho"), Vec3());
    // The hose leaves in the direction from grip to connector. When the two are less than 0.01
    // apart that direction is meaningless, so straight down is used.
    const Vec3 dir = (c - g).lengthSquared() < 0.0001f ? Vec3::down() : c - g;
    m_Conector[i] = SceneObject::create("Conector", &objeto)->transform();
    m_Conector[i]->setLocalPosition(ModelosDoLavaRapido::Terminal(&objeto, c, dir));
    m_DoModelo[i] = true;
    return true;
}

void FerramentasDoLavador::DasPrimitivas(Ferramenta f, SceneObject& objeto) {
    const int i = Indice(f);
    const Asset<Material> preto = ModelosDoLavaRapido::Cor({0.06f, 0.06f, 0.065f, 1}, 0.3f, 0);
    const Asset<Material> amarelo = ModelosDoLavaRapido::Cor({0.96f, 0.72f, 0.06f, 1}, 0.45f, 0);
    const Asset<Material> aco = ModelosDoLavaRapido::Cor({0.55f, 0.56f, 0.58f, 1}, 0.6f, 0.7f);
    const auto peca = [&](P tipo, const Asset<Material>& m, Vec3 pos, Vec3 escala, Vec3 giro, const char* nome) {
        ModelosDoLavaRapido::Peca(tipo, &objeto, pos, escala, giro, m, nome);
    };
    const auto ponto = [&](const char* nome, Vec3 onde) {
        const Ref<Transform> t = SceneObject::create(nome, &objeto)->transform();
        t->setLocalPosition(onde);
        return t;
    };
    // Foam and water share this pistol body; the branches below add only what is fitted in front
    // of it.
    if (f != Ferramenta::Soprador) {
        peca(P::Cubo, preto, {0, -0.035f, 0.075f}, {0.034f, 0.11f, 0.045f}, {-12, 0, 0}, "Cabo");
        peca(P::Cubo, amarelo, {0, 0.035f, 0.11f}, {0.045f, 0.06f, 0.19f}, {}, "Corpo");
        peca(P::Cubo, preto, {0, -0.01f, 0.115f}, {0.012f, 0.05f, 0.012f}, {20, 0, 0}, "Gatilho");
    }
    if (f == Ferramenta::Agua) {
        const Asset<Material> laranja = ModelosDoLavaRapido::Cor({0.95f, 0.38f, 0.05f, 1}, 0.4f, 0);
        peca(P::Cilindro, aco, {0, 0.035f, 0.5f}, {0.022f, 0.3f, 0.022f}, {90, 0, 0}, "Lanca");
        peca(P::Cilindro, preto, {0, 0.035f, 0.36f}, {0.04f, 0.06f, 0.04f}, {90, 0, 0}, "Pega da lanca");
        peca(P::Cilindro, laranja, {0, 0.035f, 0.815f}, {0.032f, 0.022f, 0.032f}, {90, 0, 0}, "Bico");
        m_Bico[i] = ponto("Saida do jato", {0, 0.035f, 0.84f});
        m_PegaE[i] = ponto("Mao esquerda", {-0.045f, -0.025f, 0.3f});
        m_Conector[i] = ponto("Conector", {0, -0.09f, 0.06f});
    } else if (f == Ferramenta::Espuma) {
        const Asset<Material> latao = ModelosDoLavaRapido::Cor({0.78f, 0.6f, 0.25f, 1}, 0.65f, 0.8f);
        const Asset<Material> frasco = ModelosDoLavaRapido::Cor({0.88f, 0.92f, 0.96f, 1}, 0.7f, 0);
        const Asset<Material> azul = ModelosDoLavaRapido::Cor({0.08f, 0.32f, 0.78f, 1}, 0.4f, 0);
        peca(P::Cilindro, aco, {0, 0.035f, 0.27f}, {0.022f, 0.08f, 0.022f}, {90, 0, 0}, "Lanca curta");
        peca(P::Cubo, latao, {0, 0.035f, 0.38f}, {0.06f, 0.06f, 0.08f}, {}, "Cabeca do canhao");
        peca(P::Cilindro, frasco, {0, -0.075f, 0.38f}, {0.1f, 0.085f, 0.1f}, {}, "Frasco");
        peca(P::Cilindro, azul, {0, -0.075f, 0.38f}, {0.102f, 0.03f, 0.102f}, {}, "Shampoo");
        peca(P::Cilindro, latao, {0, 0.035f, 0.47f}, {0.045f, 0.05f, 0.045f}, {90, 0, 0}, "Bocal");
        m_Bico[i] = ponto("Saida do jato", {0, 0.035f, 0.53f});
        m_PegaE[i] = ponto("Mao esquerda", {-0.07f, -0.08f, 0.34f});
        m_Conector[i] = ponto("Conector", {0, -0.09f, 0.06f});
    } else {
        const Asset<Material> laranja = ModelosDoLavaRapido::Cor({0.95f, 0.42f, 0.06f, 1}, 0.4f, 0);
        const Asset<Material> grade = ModelosDoLavaRapido::Cor({0.3f, 0.31f, 0.33f, 1}, 0.4f, 0);
        peca(P::Cubo, preto, {0, -0.035f, 0.075f}, {0.036f, 0.11f, 0.05f}, {-8, 0, 0}, "Cabo");
        peca(P::Cilindro, laranja, {0, 0.07f, 0.1f}, {0.13f, 0.12f, 0.13f}, {90, 0, 0}, "Motor");
        peca(P::Cilindro, grade, {0, 0.07f, -0.02f}, {0.11f, 0.012f, 0.11f}, {90, 0, 0}, "Grade");
        peca(P::Cilindro, preto, {0, 0.07f, 0.4f}, {0.07f, 0.18f, 0.07f}, {90, 0, 0}, "Tubo");
        peca(P::Cilindro, laranja, {0, 0.07f, 0.6f}, {0.055f, 0.03f, 0.055f}, {90, 0, 0}, "Bocal");
        m_Bico[i] = ponto("Saida do ar", {0, 0.07f, 0.64f});
        m_PegaE[i] = ponto("Mao esquerda", {-0.06f, 0.02f, 0.36f});
        m_Conector[i] = ponto("Conector", {0, 0.07f, -0.04f});
    }
    m_DoModelo[i] = false;
}

// Hands the Lavando mark from the old vehicle to the new one, so this object never leaves two
// marked. Null just releases the current one, and setting the same target again changes nothing.
void FerramentasDoLavador::SetAlvo(Ref<SujeiraDoVeiculo> alvo) {
    if (alvo == m_Alvo) return;
    if (m_Alvo) m_Alvo->Lavando = false;
    m_Alvo = std::move(alvo);
    if (m_Alvo) m_Alvo->Lavando = true;
}

void FerramentasDoLavador::Escolher(Ferramenta f) {
    // A real change of tool drops the button's on state, so the new one does not start spraying
    // from an old toggle. Choosing the current tool again keeps it.
    if (f != m_Atual) m_LigadaPeloBotao = false;
    m_Atual = f;
    for (const Ferramenta outra : k_Todas) {
        const int i = Indice(outra);
        if (m_Variante[i]) m_Variante[i]->setActive(outra == f);
        if (outra != f) {
            Parar(m_Jato[i]);
            Parar(m_Respingo[i]);
        }
    }
    if (m_Mangueira) m_Mangueira->Ponta = m_Conector[Indice(f)];
    if (m_Som) {
        // Playback stops before the clip is swapped. m_VolumeDoSom is left alone, so if the jet
        // was sounding, the next Som call starts the new clip at the current level.
        if (m_Som->isPlaying()) m_Som->stop();
        m_Som->setClip(ModelosDoLavaRapido::Som(k_Sons[Indice(f)]));
    }
}

// Puts the current tool in the player's hands, and does nothing without a humanoid animator. It
// may be called again while holding: the hand data is refreshed, but the detaching, aiming and
// hose reset below happen only on the first pick-up.
void FerramentasDoLavador::Pegar() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<Animator> anim = jogador ? KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    if (!anim) return;
    // A different animator means the player's body changed, so the old hands are released before
    // new ones are obtained.
    if (!m_Maos || m_AnimDasMaos != anim) {
        SoltarAsMaos();
        m_Maos = MaoNaPistola::De(anim);
        m_AnimDasMaos = anim;
    }
    if (!m_Maos) return;
    const int i = Indice(m_Atual);
    m_Maos->Arma = m_Pistola;
    m_Maos->PegaE = m_PegaE[i];
    m_Maos->Qual = m_Atual;
    m_Maos->DoModelo = m_DoModelo[i];
    m_Maos->Raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    m_Maos->Ativa = true;
    m_Maos->setEnabled(true);
    if (m_NaMao) return;
    // Detached from the machine while held, keeping its place in the world. From here on the
    // pistol has no parent to clean it up, which is why onDestroy deals with it.
    if (m_Pistola) m_Pistola->setParent(nullptr, Keep::World);
    m_NaMao = true;
    Mirar(true);
    if (m_Mangueira) m_Mangueira->Reiniciar();
}

void FerramentasDoLavador::SoltarAsMaos() {
    if (!m_Maos) return;
    m_Maos->Arma = nullptr;
    m_Maos->Ativa = false;
}

// Clears all three sources that Ligada reads, so no jet resumes at the next pick-up. It can also
// run when nothing is held, and then still hangs the pistol and stops the effects.
void FerramentasDoLavador::Guardar() {
    m_LigadaPeloBotao = false;
    m_SegurandoNoPc = false;
    ForcarLigada = false;
    SoltarAsMaos();
    if (m_NaMao) {
        m_NaMao = false;
        Mirar(false);
        if (m_Mangueira) m_Mangueira->Reiniciar();
    }
    if (m_Maquina && m_Pistola && m_Maquina->Suporte()) {
        m_Pistola->setParent(m_Maquina->Suporte(), Keep::Local);
        m_Pistola->setLocalPose(Vec3(), Quat::identity());
    }
    for (int i = 0; i < 3; ++i) {
        Parar(m_Jato[i]);
        Parar(m_Respingo[i]);
    }
    Parar(m_Gotas);
}

// Enters or leaves the aiming stance, remembering the earlier facing so that it can be put back.
// Exceptions are only logged, so the tool stays usable without the stance.
void FerramentasDoLavador::Mirar(bool sim) {
    try {
        if (sim) {
            const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
            const Ref<onfoot::CharacterMotor> motor =
                jogador ? jogador->getInParent<onfoot::CharacterMotor>() : nullptr;
            if (!motor) return;
            // The controller's ways of moving are the ways it faces; the one facing the view aims.
            const auto nome = [](onfoot::Facing f) {
                return std::string(f == onfoot::Facing::Camera ? "onfoot::Facing::Camera" : "onfoot::Facing::Travel");
            };
            // The camera moves before the facing check, because a player who already faces the
            // view still needs the shoulder offset.
            SobreOOmbro(onfoot::CharacterCamera::following(motor.get()));
            // Already facing the view: m_Controle stays unset, so leaving the stance will not
            // touch a facing that was not changed here.
            if (nome(motor->facing) == k_Combate) return;
            m_Controle = motor;
            m_TipoAntes = nome(motor->facing);
            motor->facing = onfoot::Facing::Camera;
        } else {
            SobreOOmbro(nullptr);
            if (!m_Controle || m_TipoAntes.empty()) return;
            m_Controle->facing =
                m_TipoAntes == "onfoot::Facing::Camera" ? onfoot::Facing::Camera : onfoot::Facing::Travel;
            m_Controle = nullptr;
            m_TipoAntes.clear();
        }
    } catch (const std::exception& e) {
        Log::warning("[LavaRapido] nao troquei o movimento da mira: {}", e.what());
    }
}

void FerramentasDoLavador::SobreOOmbro(Ref<onfoot::CharacterCamera> camera) {
    // Without this return, a second call with the same camera would restore and save again for
    // nothing; two nulls also end here.
    if (m_Camera == camera) return;
    // The old camera gets its offset back before m_BracoAntes is overwritten with the new
    // camera's.
    if (m_Camera) m_Camera->thirdPerson.offset = m_BracoAntes;
    m_Camera = camera;
    if (!camera) return;
    m_BracoAntes = camera->thirdPerson.offset;
    camera->thirdPerson.offset = k_SobreOOmbro;
}

void FerramentasDoLavador::onUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    // Stops the timer on every way out of the method. The lambda copies its values, so it must be
    // created after Comecar.
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    if (m_NaMao) Entrada();
}

// Runs only while a tool is held, so the number keys swap tools but do not pick one up from the
// machine.
void FerramentasDoLavador::Entrada() {
    constexpr std::array<Key, 3> k_Teclas{Key::Digit1, Key::Digit2, Key::Digit3};
    for (int i = 0; i < 3; ++i)
        if (Keyboard::pressed(k_Teclas[i])) {
            Escolher(k_Todas[i]);
            Pegar();
        }
    // Recomputed every frame, so releasing the button, unlocking the mouse or leaving PC mode ends
    // the hold at once.
    m_SegurandoNoPc = KelsaControles::ModoPC::Ativo() && Mouse::locked() && Mouse::held(MouseButton::Left);
    m_Mira = MiraDeTeste ? *MiraDeTeste : MiraDaTela();
    if (m_Maos) {
        const int i = Indice(m_Atual);
        // Refreshed each frame because Escolher changes the tool without telling the hands.
        m_Maos->Alvo = m_Mira;
        m_Maos->PegaE = m_PegaE[i];
        m_Maos->Qual = m_Atual;
        m_Maos->DoModelo = m_DoModelo[i];
    }
}

// Finds the world point under the middle of the screen, up to 25 away, or the far end of that ray
// when nothing is hit. Without a camera it aims 5 ahead of the pistol.
Vec3 FerramentasDoLavador::MiraDaTela() {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return m_Pistola ? m_Pistola->position() + m_Pistola->forward() * 5 : Vec3();
    const Vec3 C = camera->transform()->position(), f = camera->transform()->forward();
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    // Depth to skip so that things between the camera and the player are not aimed at. If the
    // point 1.2 above his root lies 2.2 ahead along the view, hits nearer than 2.55 are ignored; a
    // point behind the camera counts as 0, leaving 0.35.
    const float pular = raiz ? std::max(0.f, dot(f, raiz->position() + Vec3::up() * 1.2f - C)) + 0.35f : 0;
    const int n = Physics::raycastAll(C, f, m_Toques, 25, Physics::kDefaultMask, Triggers::Ignore);
    float perto = 25;
    Vec3 mira = C + f * 25;
    for (int h = 0; h < n; ++h) {
        const RayHit& toque = m_Toques[h];
        if (!toque.collider || toque.distance < pular || EhDoJogador(*toque.collider, raiz.get())) continue;
        // Keeps the nearest accepted hit by comparing distances, so the order of the results does
        // not matter here.
        if (toque.distance < perto) {
            perto = toque.distance;
            mira = toque.point;
        }
    }
    if (m_Alvo) {
        Vec3 ponto;
        // The vehicle's own ray test has the last word, but only up to the nearest obstacle found
        // above, so a wall in front still wins. The length is kept at 0.1 or more.
        if (m_Alvo->RaioBate(C + f * pular, f, std::max(0.1f, perto - pular), ponto)) mira = ponto;
    }
    return mira;
}

void FerramentasDoLavador::onLateUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    Jato();
}

// One frame of the tool, held or hung. It runs in the late pass so that it uses the nozzle pose
// after the frame's updates.
void FerramentasDoLavador::Jato() {
    const float dt = Time::delta();
    if (!m_NaMao) {
        m_BateuNoVeiculo = false;
        Som(false, dt);
        if (m_Maquina) m_Maquina->Motor(false);
        // Hangs the pistol whenever it is not on the support, which also covers a support that was
        // not available when Guardar ran.
        if (m_Maquina && m_Pistola && m_Maquina->Suporte() && m_Pistola->parent() != m_Maquina->Suporte()) {
            m_Pistola->setParent(m_Maquina->Suporte(), Keep::Local);
            m_Pistola->setLocalPose(Vec3(), Quat::identity());
        }
        MangueiraPendurada();
        return;
    }
    // Holding the tool resets the hanging timer and wakes the hose, which may have been switched
    // off while it hung.
    m_PenduradaDesde = -1;
    if (m_Mangueira && !m_Mangueira->enabled()) m_Mangueira->setEnabled(true);
    const bool ligada = Ligada();
    const int i = Indice(m_Atual);
    const Ref<Transform>& bico = m_Bico[i];
    if (!bico) return;
    const Vec3 P = bico->position(), d = bico->forward();
    const float R = Alcance[i];
    m_BateuNoVeiculo = false;
    // With no hit the jet ends at full range, facing back towards the nozzle.
    Vec3 impacto = P + d * R, normal = -d;
    bool pousou = false;
    if (ligada) {
        Vec3 ponto, n;
        // The vehicle's dirt is tried first. Only when it reports no hit does the jet look for
        // other colliders, so a washed vehicle gives one impact, and AoAcertar fires on each frame
        // of contact.
        if (m_Alvo && m_Alvo->Aplicar(m_Atual, P, d, R, dt, ponto, n)) {
            m_BateuNoVeiculo = true;
            if (AoAcertar) AoAcertar(m_Atual);
            impacto = ponto;
            normal = n;
            pousou = true;
        } else {
            const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
            const int quantos = Physics::raycastAll(P, d, m_Toques, R, Physics::kDefaultMask, Triggers::Ignore);
            for (int h = 0; h < quantos; ++h) {
                const RayHit& toque = m_Toques[h];
                if (!toque.collider || EhDoJogador(*toque.collider, jogador.get())) continue;
                impacto = toque.point;
                normal = toque.normal;
                pousou = true;
                break;
            }
        }
    }
    m_Impacto = impacto;
    const Vec3 a = m_Mira - P;
    m_ErroDaMira = 0;
    // The error is the angle in degrees between nozzle and aim. It stays 0 when the aim is within
    // 0.1 of the nozzle, where the angle would jump about; the clamp keeps rounding from pushing
    // acos outside its domain.
    if (a.lengthSquared() > 0.01f) {
        const float l = a.length() * d.length();
        m_ErroDaMira = l < 1e-15f ? 0 : std::acos(std::clamp(dot(d, a) / l, -1.f, 1.f)) * math::kRadToDeg;
    }
    // Flight time to the impact, so drops die about where they land instead of passing through.
    // Water hitting at 3.4 lives 3.4 / 17 = 0.2 s; air at its full 3.2 would need about 0.36 s and
    // is cut to 0.3.
    const float vida = std::clamp((impacto - P).length() / k_Velocidade[i], 0.05f, k_VidaMaxima[i]);
    if (m_Jato[i]) m_Jato[i]->lifetime = vida;
    if (ligada) Soltar(m_Atual, P, d, vida, dt);

    const Ref<ParticleSystem>& respingo = m_Respingo[i];
    if (respingo) {
        if (ligada && pousou) {
            // Lifted 0.02 off the surface so the splash does not start inside it.
            respingo->transform()->setPose(impacto + normal * 0.02f, OlharRefletido(d, normal));
            if (!respingo->isEmitting()) respingo->play();
        } else {
            Parar(respingo);
        }
    }
    if (m_Gotas) {
        // Droplets need the blower and the vehicle; air hitting the ground only gets the ordinary
        // splash.
        if (ligada && m_Atual == Ferramenta::Soprador && m_BateuNoVeiculo) {
            m_Gotas->transform()->setPose(impacto + normal * 0.03f, OlharRefletido(d, normal));
            if (!m_Gotas->isEmitting()) m_Gotas->play();
        } else {
            Parar(m_Gotas);
        }
    }
    Som(ligada, dt);
    // The blower does not use the washer, so its jet leaves the machine's motor off.
    if (m_Maquina) m_Maquina->Motor(ligada && m_Atual != Ferramenta::Soprador);
}

// Emits the particles due in this frame and returns how many.
int FerramentasDoLavador::Soltar(Ferramenta f, Vec3 P, Vec3 d, float vida, float dt) {
    const int i = Indice(f);
    const Ref<ParticleSystem>& jato = m_Jato[i];
    if (!jato || m_TaxaDoJato[i] <= 0) return 0;
    if (!jato->isEmitting()) jato->play();
    // Fractions carry over, so the rate holds at any frame rate. Foam at 1/64 s owes 4.0625: 4
    // leave and 0.0625 stays. The cap postpones rather than drops: water after a 0.25 s frame owes
    // 80, emits 64 and keeps 16.
    m_Sobra[i] += m_TaxaDoJato[i] * dt;
    const int devidas = static_cast<int>(m_Sobra[i]);
    const int n = std::min(devidas, k_MaximoPorQuadro);
    m_Sobra[i] -= static_cast<float>(n);
    const float abertura = std::tan(m_ConeDoJato[i] * math::kDegToRad);
    for (int k = 0; k < n; ++k) {
        // Adds a random offset within a sphere of radius tan(cone) to the direction; 5 degrees
        // gives about 0.087.
        const Vec3 soma = d + Random::insideSphere() * abertura;
        const Vec3 direcao = soma.length() < 1e-5f ? Vec3() : soma.normalized();
        const float velocidade = Random::range(m_VelDoJato[i].x, m_VelDoJato[i].y);
        ParticleStart inicio;
        // Starts each drop somewhere along the path it would cover in this frame. At speed 17 and
        // 0.02 s that is up to 0.34, which fills the gaps that batches leaving the nozzle together
        // would show.
        inicio.position = P + direcao * (velocidade * Random::value() * dt);
        inicio.velocity = direcao * velocidade;
        inicio.lifetime = vida;
        jato->emit(1, inicio);
    }
    return n;
}

// Lets the hose settle for 3 seconds after the tool is hung, then disables it to save work. A
// negative m_PenduradaDesde means the count has not started.
void FerramentasDoLavador::MangueiraPendurada() {
    if (!m_Mangueira) return;
    const float agora = Time::now();
    if (m_Mangueira->Ponta) {
        const Vec3 E = m_Mangueira->Ponto(MangueiraDaLavadora::k_Pontos - 1);
        if (m_PenduradaDesde < 0)
            m_PenduradaDesde = agora;
        else if ((E - m_Mangueira->Ponta->position()).lengthSquared() > 0.0001f && m_Mangueira->Dormindo())
            m_PenduradaDesde = agora;
    } else if (m_PenduradaDesde < 0) {
        m_PenduradaDesde = agora;
    }
    const bool acordada = agora - m_PenduradaDesde <= 3;
    if (m_Mangueira->enabled() != acordada) m_Mangueira->setEnabled(acordada);
}

void FerramentasDoLavador::Som(bool ligada, float dt) {
    if (!m_Som) return;
    const float alvo = ligada ? FatorDosEfeitos() * k_VolumeDoSom[Indice(m_Atual)] : 0;
    // Fades by 3 per second instead of switching, which avoids clicks: with effects at full, water
    // reaches 0.5 in about 0.17 s. Playback stops only after the fade has run out.
    m_VolumeDoSom = math::moveTowards(m_VolumeDoSom, alvo, 3 * dt);
    m_Som->setVolume(m_VolumeDoSom);
    if (m_VolumeDoSom > 0.001f) {
        if (!m_Som->isPlaying()) m_Som->play();
    } else if (m_Som->isPlaying()) {
        m_Som->stop();
    }
}

void FerramentasDoLavador::onDestroy() {
    // Gives back what was borrowed from objects that outlive this one: facing and camera, the
    // hands, and the vehicle's Lavando mark.
    Mirar(false);
    SoltarAsMaos();
    SetAlvo(nullptr);
    // A held pistol has no parent, so nothing else would remove it with this object.
    if (m_NaMao && m_Pistola) destroy(m_Pistola->object());
}

} // namespace KelsaLavaRapido
