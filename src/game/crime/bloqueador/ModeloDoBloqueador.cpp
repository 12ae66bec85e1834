/*
 * Builds the jammer the player holds and runs its screen, lights, digits and sounds. Montar loads
 * the materials first, sorts the template's renderers by name into screen, lights and case, turns
 * the model upright and only then places the digits and sources. The other methods switch what
 * Montar found and pass over parts that are absent, so a jammer without its template stays
 * invisible and silent but can still be called.
 */
#include "game/crime/ModeloDoBloqueador.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/jobs/services/RecursosDaConclusao.h"

#include <charconv>

namespace KelsaBloqueador {
namespace {

std::string Caminho(std::string_view pasta, std::string_view nome) {
    std::string c(pasta);
    c += nome;
    return c;
}

/// "Led_" then 0 to 19, nothing after; -1 otherwise.
int NumeroDoLed(std::string_view nome) {
    constexpr std::string_view prefixo = "Led_";
    if (!nome.starts_with(prefixo)) return -1;
    const std::string_view resto = nome.substr(prefixo.size());
    int n = -1;
    const auto [fim, erro] = std::from_chars(resto.data(), resto.data() + resto.size(), n);
    // The whole rest must be digits, so "Led_7b" is refused, while "Led_07" is read as 7.
    if (erro != std::errc() || fim != resto.data() + resto.size() || resto.empty()) return -1;
    return n >= 0 && n < ModeloDoBloqueador::Leds ? n : -1;
}

/// Of an axis's two directions, the one toward `lado`; a tie counts as toward.
Vec3 Para(Vec3 eixo, Vec3 lado) {
    return dot(lado, eixo) >= -0.000001f ? eixo : -eixo;
}

} // namespace

Ref<ModeloDoBloqueador> ModeloDoBloqueador::Criar(const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create("Bloqueador de sinal", pai);
    const Ref<ModeloDoBloqueador> modelo = objeto->add<ModeloDoBloqueador>();
    modelo->Montar();
    return modelo;
}

std::string_view ModeloDoBloqueador::TextoDosNumeros() const {
    return m_Numeros ? std::string_view(m_Numeros->text()) : std::string_view();
}

void ModeloDoBloqueador::Ligar() {
    m_Ligado = true;
    if (m_Tela && m_TelaAcesa) m_Tela->setMaterial(m_TelaAcesa);
    Numeros("888%");
    Tocar("bloqueador_liga", 1);
}

void ModeloDoBloqueador::Desligar() {
    // The sound plays only when it was on, so a second call just sets the same dark state again.
    if (m_Ligado) Tocar("bloqueador_desliga", 0.9f);
    m_Ligado = false;
    Bloqueando(false);
    for (int i = 0; i < Leds; ++i) Led(i, false);
    if (m_Tela && m_TelaApagada) m_Tela->setMaterial(m_TelaApagada);
    Numeros("");
}

void ModeloDoBloqueador::Numeros(std::string_view texto) {
    // An unchanged text is not written again, so repeating the same reading costs no new layout.
    if (m_Numeros && m_Numeros->text() != texto) m_Numeros->setText(texto);
}

void ModeloDoBloqueador::Led(int i, bool aceso) {
    const Ref<Renderer> led = LedDe(i);
    if (!led) return;
    // Without the wanted material the light keeps the one it has.
    const Asset<Material>& material = aceso ? m_LedAceso : m_LedApagado;
    if (material && led->material() != material) led->setMaterial(material);
}

void ModeloDoBloqueador::Bloqueando(bool sim) {
    for (const Ref<SoundSource>& fonte : {m_Ventoinha, m_Chiado}) {
        if (!fonte || !fonte->clip()) continue;
        // A loop already running is left alone; calling this again does not restart it from the
        // beginning.
        if (sim && !fonte->isPlaying()) fonte->play();
        if (!sim && fonte->isPlaying()) fonte->stop();
    }
}

void ModeloDoBloqueador::Tocar(std::string_view nome, float volume) {
    if (!m_Um) return;
    if (const Asset<SoundClip> clipe = Resources::load<SoundClip>(Caminho(k_Sons, nome))) m_Um->playOnce(clipe, volume);
}

void ModeloDoBloqueador::Montar() {
    m_Caixa = Resources::load<Material>(Caminho(k_Materiais, "Bloqueador"));
    m_LedAceso = Resources::load<Material>(Caminho(k_Materiais, "Bloqueador led aceso"));
    m_LedApagado = Resources::load<Material>(Caminho(k_Materiais, "Bloqueador led apagado"));
    m_TelaAcesa = Resources::load<Material>(Caminho(k_Materiais, "Bloqueador tela acesa"));
    m_TelaApagada = Resources::load<Material>(Caminho(k_Materiais, "Bloqueador tela apagada"));

    const Ref<SceneObject> molde = Resources::loadTemplate(k_Modelo);
    // Returning here leaves the sources, the digits and the screen null, which is why the methods
    // above test them.
    if (!molde) {
        Log::warning("[Bloqueador] sem o modelo em Resources/Bloqueador/Bloqueador.");
        return;
    }
    const Ref<SceneObject> copia = clone(molde.get());
    copia->setName("Modelo");
    // The held copy is only for show: its colliders go at once, before physics can meet them.
    destroyComponentsNow<Collider>(*copia);

    Ref<Renderer> caixa;
    for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>(Inactive::Include)) {
        r->setShadowMode(ShadowMode::Off);
        const std::string& nome = r->object()->name();
        if (nome == "Tela") {
            m_Tela = r;
            if (m_TelaApagada) r->setMaterial(m_TelaApagada);
            continue;
        }
        if (const int n = NumeroDoLed(nome); n >= 0) {
            m_Led[size_t(n)] = r;
            if (m_LedApagado) r->setMaterial(m_LedApagado);
            continue;
        }
        // What is neither screen nor light belongs to the case, and each of its material slots
        // gets the one case material.
        if (m_Caixa) {
            std::vector<Asset<Material>> materiais = r->materials();
            for (Asset<Material>& m : materiais) m = m_Caixa;
            r->setMaterials(std::move(materiais));
        }
        // With several such parts the last one visited is kept, and its bounds alone decide the
        // orientation below.
        caixa = r;
    }

    // Upright by its longest side, facing out of its screen, whatever axes the model was drawn in.
    Vec3 cima = Vec3::up(), frente = Vec3::forward();
    const Vec3 origem = copia->transform()->position();
    if (caixa) {
        const Bounds limites = caixa->bounds();
        const Vec3 eixos[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
        const float medidas[3] = {limites.extents.x, limites.extents.y, limites.extents.z};
        // Extents of 0.03, 0.07 and 0.012 give maior 1 and menor 2: up lies along y and the front
        // along z. Equal extents keep the earlier axis. Para then picks each sign, up toward the
        // case's centre as seen from the model's origin, and front toward the screen.
        int maior = 0, menor = 0;
        for (int i = 1; i < 3; ++i) {
            if (medidas[i] > medidas[maior]) maior = i;
            if (medidas[i] < medidas[menor]) menor = i;
        }
        cima = Para(eixos[maior], limites.center - origem);
        const Vec3 rosto = m_Tela ? m_Tela->bounds().center : limites.center;
        frente = Para(eixos[menor], rosto - origem);
    }
    Transform& raiz = *copia->transform();
    // Rotation and scale are read before the new parent is set, then written back under it, the
    // rotation with the correction added.
    const Quat giro = raiz.localRotation();
    const Vec3 escala = raiz.localScale();
    raiz.setParent(transform(), Keep::Local);
    raiz.setLocalPosition(Vec3());
    // The look rotation carries forward and up onto frente and cima; its inverse brings those two
    // back onto local +z and +y. It multiplies from the left because the axes were measured after
    // giro had been applied.
    raiz.setLocalRotation(Quat::look(frente, cima).inverse() * giro);
    raiz.setLocalScale(escala);

    // The side the lights are on, 1 for local +x and -1 for -x, judged by the first light and
    // therefore only after the model has been turned.
    if (m_Led[0]) m_LadoDosLeds = transform()->inverseTransformPoint(m_Led[0]->bounds().center).x >= 0 ? 1.0f : -1.0f;
    // Has to follow the turning too, since the digits are placed from the screen's final centre.
    if (m_Tela) MontarNumeros();

    // The beeps have a source of their own, so stopping the fan and the hiss does not cut off a
    // key sound.
    m_Um = Fonte("Bipes", false);
    m_Ventoinha = Fonte("Ventoinha", true);
    m_Ventoinha->setClip(Resources::load<SoundClip>(Caminho(k_Sons, "bloqueador_ventoinha")));
    m_Ventoinha->setVolume(0.55f);
    m_Chiado = Fonte("Chiado", true);
    m_Chiado->setClip(Resources::load<SoundClip>(Caminho(k_Sons, "bloqueador_chiado")));
    m_Chiado->setVolume(0.35f);
}

void ModeloDoBloqueador::MontarNumeros() {
    // A millimetre a unit: the digits' box is 40 by 11 mm and sizes itself between 10 and 200 mm to the em.
    constexpr float k_Mm = 0.001f;
    // The screen's centre in this object's space; the canvas sits 1.2 mm in front of it, so that
    // the digits do not sink into the surface.
    const Vec3 centro = transform()->inverseTransformPoint(m_Tela->bounds().center);
    const Ref<Canvas> canvas = ui::worldCanvas(this, "Numeros", {0.04f / k_Mm, 0.011f / k_Mm}, k_Mm);
    canvas->setBacklit(true);
    // A world canvas is read from its -z side: turned to local -z it reads from in front of the screen.
    canvas->transform()->setLocalPose(centro + Vec3(0, 0, 0.0012f), Quat::look(Vec3::back(), Vec3::up()));
    TextStyle estilo{.size = 11, .align = TextAlign::Center, .wrap = false};
    estilo.autoSize = true;
    estilo.minSize = 0.01f / k_Mm;
    estilo.maxSize = 0.2f / k_Mm;
    m_Numeros = ui::label(canvas.get(), "Texto", Placement::fill(), "", 11, Color(0.06f, 0.13f, 0.08f, 1),
                          TextAlign::Center, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    // Replaces the fixed size of 11 given above with the automatic one, so "888%" and "JAM 20"
    // both fit the box.
    m_Numeros->setStyle(estilo);
}

Ref<SoundSource> ModeloDoBloqueador::Fonte(std::string nome, bool repetir) {
    const Ref<SoundSource> fonte = SceneObject::create(std::move(nome), this)->add<SoundSource>();
    // Keeps the two loops quiet until Bloqueando starts them.
    fonte->setPlaysOnEnable(false);
    fonte->setLooping(repetir);
    // Fully positional: the sound comes from the device and fades in a straight line between 1.2
    // and 25 units from the listener, so it is at about half at 13.
    fonte->setSpatialBlend(1);
    fonte->setMinDistance(1.2f);
    fonte->setMaxDistance(25);
    fonte->setRolloff(Rolloff::Linear);
    fonte->setDopplerLevel(0);
    return fonte;
}

} // namespace KelsaBloqueador
