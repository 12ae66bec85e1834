/*
 * Builds the pressure washer from a model when one is found, or from cubes and cylinders when not,
 * then drives its motor sound. Both ways of building must leave the same three results: the hose
 * outlet, the tool hook and a box in the machine's own space, which the collider and ForaDaCaixa
 * share. Criar places the object first and Montar then fills it in. From there on Motor eases the
 * volume a little on each call and starts or stops the loop to match.
 */
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"

namespace KelsaLavaRapido {
namespace {

using P = ModelosDoLavaRapido::Primitiva;

Asset<Material> Cor(float r, float g, float b, float liso, float metal) {
    return ModelosDoLavaRapido::Cor(Color(r, g, b, 1), liso, metal);
}

std::string Vetor(Vec3 v) {
    return fmt::format("{:.2f}, {:.2f}, {:.2f}", v.x, v.y, v.z);
}

} // namespace

// The pose is set before parenting and Keep::World preserves it, so chao and rumo (degrees around
// the vertical) are world values whatever the parent's pose. A null pai leaves the machine without
// a parent.
Ref<MaquinaDaLavadora> MaquinaDaLavadora::Criar(Vec3 chao, float rumo, const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create("Lavadora de alta pressao");
    objeto->transform()->setPose(chao, Quat::euler(0, rumo, 0));
    if (pai) objeto->transform()->setParent(pai->transform(), Keep::World);
    const Ref<MaquinaDaLavadora> maquina = objeto->add<MaquinaDaLavadora>();
    maquina->Montar();
    return maquina;
}

// The sound is added last and in both cases, so it does not depend on which body was built.
void MaquinaDaLavadora::Montar() {
    if (const Ref<SceneObject> modelo =
            ModelosDoLavaRapido::Modelo("Lavadora", object().get(), "Base", "Frente", "Cima"))
        MontarDoModelo(*modelo);
    else
        MontarDePrimitivas();
    FazerOSom();
}

void MaquinaDaLavadora::MontarDoModelo(SceneObject& modelo) {
    m_DoModelo = true;
    Transform& eu = *transform();
    const Ref<Transform> saida = ModelosDoLavaRapido::Achar(modelo.transform().get(), "Saida");
    // Marker positions are taken in world space and brought into the machine's space, because the
    // model's nodes may have their own offsets and scale. Without a marker a fixed spot is used.
    const Vec3 ondeSai = saida ? eu.inverseTransformPoint(saida->position()) : Vec3(0.1f, 0.2f, 0.17f);
    m_Saida = SceneObject::create("Saida da mangueira", this)->transform();
    m_Saida->setLocalPosition(ModelosDoLavaRapido::Terminal(this, ondeSai, Vec3::forward()));

    const Ref<Transform> suporte = ModelosDoLavaRapido::Achar(modelo.transform().get(), "Suporte");
    Vec3 gancho = suporte ? eu.inverseTransformPoint(suporte->position()) : Vec3(-0.22f, 0.55f, 0);
    // Pushes the hook 4.5 cm further out on the side it already is, so a tool hangs clear of the
    // body: -0.22 becomes -0.265. An x of exactly 0 goes to the negative side.
    gancho.x += gancho.x > 0 ? 0.045f : -0.045f;
    m_Suporte = SceneObject::create("Suporte da ferramenta", this)->transform();
    m_Suporte->setLocalPose(gancho, Quat::euler(-90, 0, 0));

    bool algum = false;
    Vec3 menor, maior;
    for (const Ref<Renderer>& r : modelo.getAllInChildren<Renderer>()) {
        if (!r->enabled()) continue;
        const Bounds b = r->bounds();
        // All eight corners are converted, not just min and max, because after the machine's turn
        // a different corner may be the extreme one. The first corner seeds both limits, so the
        // origin is not pulled into the box.
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = eu.inverseTransformPoint(b.corner(i));
            menor = algum ? minEach(menor, p) : p;
            maior = algum ? maxEach(maior, p) : p;
            algum = true;
        }
    }
    // With no enabled renderer the box falls back to 0.36 by 0.9 by 0.32 m, centred 0.45 m up so
    // that it rests on the floor.
    m_Caixa = algum ? Bounds::fromMinMax(menor, maior) : Bounds(Vec3(0, 0.45f, 0), Vec3(0.36f, 0.9f, 0.32f));
    const Ref<BoxCollider> caixa = object()->add<BoxCollider>();
    caixa->setCenter(m_Caixa.center);
    caixa->setSize(m_Caixa.size());
    Log::info("[LavaRapido] lavadora do modelo: {} m, saida {}, suporte {}.", Vetor(caixa->size()),
              Vetor(m_Saida->localPosition()), Vetor(m_Suporte->localPosition()));
}

// Positions here are in the machine's space with the floor at y = 0. The outlet, hook and collider
// are typed in by hand, so moving a part means checking them as well.
void MaquinaDaLavadora::MontarDePrimitivas() {
    m_DoModelo = false;
    const Asset<Material> amarelo = Cor(0.96f, 0.72f, 0.06f, 0.45f, 0);
    const Asset<Material> preto = Cor(0.06f, 0.06f, 0.065f, 0.3f, 0);
    const Asset<Material> azul = Cor(0.08f, 0.32f, 0.78f, 0.4f, 0);
    const Asset<Material> cinza = Cor(0.42f, 0.43f, 0.45f, 0.55f, 0.6f);
    const Asset<Material> branco = Cor(0.9f, 0.92f, 0.95f, 0.4f, 0);
    const Asset<Material> borracha = Cor(0.12f, 0.12f, 0.13f, 0.25f, 0);
    const auto peca = [this](P tipo, const Asset<Material>& m, Vec3 pos, Vec3 escala, Vec3 giro, const char* nome) {
        ModelosDoLavaRapido::Peca(tipo, this, pos, escala, giro, m, nome);
    };
    peca(P::Cubo, amarelo, {0, 0.4f, 0}, {0.44f, 0.52f, 0.38f}, {}, "Corpo");
    peca(P::Cubo, preto, {0, 0.69f, 0}, {0.4f, 0.07f, 0.34f}, {}, "Tampa");
    peca(P::Cubo, preto, {0, 0.16f, 0.17f}, {0.36f, 0.06f, 0.06f}, {}, "Pe");
    peca(P::Cubo, preto, {0, 0.42f, 0.192f}, {0.3f, 0.2f, 0.01f}, {}, "Painel");
    peca(P::Cilindro, branco, {0.08f, 0.47f, 0.2f}, {0.06f, 0.01f, 0.06f}, {90, 0, 0}, "Manometro");
    peca(P::Cilindro, cinza, {-0.08f, 0.45f, 0.2f}, {0.05f, 0.012f, 0.05f}, {90, 0, 0}, "Botao");
    peca(P::Cilindro, preto, {0.17f, 0.92f, -0.17f}, {0.03f, 0.24f, 0.03f}, {}, "Alca E");
    peca(P::Cilindro, preto, {-0.17f, 0.92f, -0.17f}, {0.03f, 0.24f, 0.03f}, {}, "Alca D");
    peca(P::Cilindro, preto, {0, 1.16f, -0.17f}, {0.035f, 0.19f, 0.035f}, {0, 0, 90}, "Alca");
    for (const float lado : {-1.f, 1.f}) {
        peca(P::Cilindro, borracha, {0.25f * lado, 0.12f, -0.1f}, {0.24f, 0.03f, 0.24f}, {0, 0, 90}, "Roda");
        peca(P::Cilindro, cinza, {0.27f * lado, 0.12f, -0.1f}, {0.1f, 0.012f, 0.1f}, {0, 0, 90}, "Cubo");
    }
    peca(P::Cilindro, preto, {0.3f, 0.46f, -0.02f}, {0.3f, 0.07f, 0.3f}, {0, 0, 90}, "Enrolador");
    peca(P::Cilindro, borracha, {0.3f, 0.46f, -0.02f}, {0.24f, 0.075f, 0.24f}, {0, 0, 90}, "Mangueira enrolada");
    peca(P::Cilindro, amarelo, {0.37f, 0.46f, -0.02f}, {0.05f, 0.03f, 0.05f}, {0, 0, 90}, "Manivela");
    peca(P::Cubo, branco, {-0.09f, 0.83f, 0.04f}, {0.14f, 0.2f, 0.1f}, {}, "Galao");
    peca(P::Cilindro, azul, {-0.09f, 0.95f, 0.04f}, {0.05f, 0.02f, 0.05f}, {}, "Tampa do galao");
    peca(P::Cubo, azul, {-0.09f, 0.84f, 0.091f}, {0.1f, 0.08f, 0.003f}, {}, "Rotulo");
    m_Saida = SceneObject::create("Saida da mangueira", this)->transform();
    m_Saida->setLocalPosition({0.3f, 0.36f, 0.1f});
    m_Suporte = SceneObject::create("Suporte da ferramenta", this)->transform();
    m_Suporte->setLocalPose({-0.27f, 0.62f, 0.02f}, Quat::euler(-90, 0, 0));
    peca(P::Cubo, preto, {-0.235f, 0.64f, 0.02f}, {0.05f, 0.05f, 0.08f}, {}, "Gancho");
    const Ref<BoxCollider> caixa = object()->add<BoxCollider>();
    caixa->setCenter({0, 0.58f, -0.02f});
    // Centred at 0.58 with a height of 1.16, the box runs from the floor up to the middle of the
    // handle bar.
    caixa->setSize({0.62f, 1.16f, 0.44f});
    m_Caixa = Bounds(caixa->center(), caixa->size());
}

// The source starts silent and stopped; Motor is what plays it, once the volume has begun to rise.
void MaquinaDaLavadora::FazerOSom() {
    m_Som = object()->add<SoundSource>();
    m_Som->setClip(ModelosDoLavaRapido::Som("motor"));
    m_Som->setLooping(true);
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(1);
    m_Som->setMinDistance(3);
    m_Som->setMaxDistance(40);
    m_Som->setRolloff(Rolloff::Linear);
    m_Som->setDopplerLevel(0);
    m_Som->setVolume(0);
}

// The volume moves at 1.6 per second, so with a factor of 1 the climb from 0 to 0.42 takes about
// 0.26 s. m_Volume keeps moving even when there is no sound source.
void MaquinaDaLavadora::Motor(bool ligado) {
    float fator = 1;
    // A failure to read the effects setting must not stop the caller's frame, so the motor then
    // plays at its full level.
    try {
        fator = KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
    } catch (const std::exception&) {
        fator = 1;
    }
    const float alvo = ligado ? k_VolumeDoMotor * fator : 0;
    m_Volume = math::moveTowards(m_Volume, alvo, 1.6f * Time::delta());
    if (!m_Som) return;
    m_Som->setVolume(m_Volume);
    // The loop is stopped only after the fade has nearly reached zero, which avoids a cut in the
    // sound, and play is not repeated while it runs.
    if (m_Volume > 0.001f) {
        if (!m_Som->isPlaying()) m_Som->play();
    } else if (m_Som->isPlaying()) {
        m_Som->stop();
    }
    // Pitch follows the volume from 0.9 when silent to 1.05 at 0.42, so the motor seems to spin up
    // and down; at 0.21 it is 0.975.
    m_Som->setPitch(0.9f + 0.15f * std::clamp(m_Volume / k_VolumeDoMotor, 0.f, 1.f));
}

Vec3 MaquinaDaLavadora::ForaDaCaixa(Vec3 p) const {
    const Vec3 q = transform()->inverseTransformPoint(p);
    const Vec3 lo = m_Caixa.min() - Vec3::one() * 0.015f;
    const Vec3 hi = m_Caixa.max() + Vec3::one() * 0.015f;
    if (q.x < lo.x || q.x > hi.x || q.y < lo.y || q.y > hi.y || q.z < lo.z || q.z > hi.z) return p;
    // The order must match the cases of the switch below. The bottom face is left out, so a point
    // is not pushed under the floor. For the primitive box, local (0.30, 0.36, 0.1) is 0.025 from
    // the right face and further from the others, so its x becomes 0.325.
    const std::array<float, 5> distancias{q.x - lo.x, hi.x - q.x, q.z - lo.z, hi.z - q.z, hi.y - q.y};
    int melhor = 0;
    for (int i = 1; i < 5; ++i)
        if (distancias[i] < distancias[melhor]) melhor = i;
    Vec3 r = q;
    switch (melhor) {
    case 0: r.x = lo.x; break;
    case 1: r.x = hi.x; break;
    case 2: r.z = lo.z; break;
    case 3: r.z = hi.z; break;
    default: r.y = hi.y; break;
    }
    return transform()->transformPoint(r);
}

} // namespace KelsaLavaRapido
