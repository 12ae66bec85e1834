/*
 * Builds the sound equipment in a car's boot from its configuration and tunes the stereo to match.
 * Criar makes the object with its source, radio and equaliser; Montar then asks Avaliar whether
 * the chosen parts fit, replaces the old pieces, fills the mounts, applies textures and finishes,
 * and ends in Afinar. Avaliar and Montar share Medida and PrecisaDaCaixaDeCorneta, so what is
 * measured is what gets built. Mounts and materials are recognised by name, so renaming them in a
 * model changes the result.
 */
#include "game/workshop/stereo/MontagemDoSom.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TexturasDaVadarez.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/SomAutomotivo.h"

#include <unordered_map>

namespace KelsaVadarez {
namespace {

using KelsaSomAutomotivo::AltoFalante;
using KelsaSomAutomotivo::SomAutomotivo;

// Sizes by model, measured once and kept until NoBoot, so a model altered after its first
// measurement keeps its old size here.
Static<std::unordered_map<Ref<SceneObject>, Bounds>> s_Medidas;

// Bounds of all the model's meshes, inactive ones included, relative to the root's position and
// rotation. The root's scale is not undone, so sizes are as the model stands in the world. A null
// model or one without meshes gives default bounds.
Bounds Medida(const Ref<SceneObject>& modelo) {
    if (!modelo) return {};
    if (const auto achou = s_Medidas.find(modelo); achou != s_Medidas.end()) return achou->second;
    const Transform& raiz = *modelo->transform();
    const Quat inversa = raiz.rotation().inverse();
    bool primeiro = true;
    Vec3 menor, maior;
    for (const Ref<Renderer>& r : raiz.getAllInChildren<Renderer>(Inactive::Include)) {
        const Asset<Mesh> malha = r->mesh();
        if (!malha) continue;
        // All eight corners are needed: once a child is rotated, its mesh's minimum and maximum
        // corners need no longer be the extremes.
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = inversa * (r->transform()->transformPoint(malha->bounds().corner(i)) - raiz.position());
            menor = primeiro ? p : minEach(menor, p);
            maior = primeiro ? p : maxEach(maior, p);
            primeiro = false;
        }
    }
    const Bounds caixa = primeiro ? Bounds() : Bounds::fromMinMax(menor, maior);
    s_Medidas[modelo] = caixa;
    return caixa;
}

bool ComecaCom(std::string_view nome, std::initializer_list<std::string_view> prefixos) {
    for (const std::string_view prefixo : prefixos)
        if (text::startsWithIgnoreCase(nome, prefixo)) return true;
    return false;
}

// Walks depth first without recursion. Children are pushed in reverse so that the first is popped
// first, which returns matches in hierarchy order. The root itself is not tested, and the search
// continues below a match.
std::vector<Ref<Transform>> Descendentes(const Transform& raiz, std::initializer_list<std::string_view> prefixos) {
    std::vector<Ref<Transform>> achados;
    std::vector<Ref<Transform>> pilha(raiz.children().rbegin(), raiz.children().rend());
    while (!pilha.empty()) {
        const Ref<Transform> t = pilha.back();
        pilha.pop_back();
        if (ComecaCom(t->object()->name(), prefixos)) achados.push_back(t);
        for (auto filho = t->children().rbegin(); filho != t->children().rend(); ++filho) pilha.push_back(*filho);
    }
    return achados;
}

bool TemEncaixeDeTweeter(const Ref<SceneObject>& modelo) {
    return modelo && !Descendentes(*modelo->transform(), {"Encaixe_Tweeter", "Encaixe_Twiter"}).empty();
}

// Horns always need the horn box. Tweeters need it only when the speaker box is absent, has no
// model or offers no tweeter mount.
bool PrecisaDaCaixaDeCorneta(const ConfigDoSom& som, const CatalogoDaVadarez::Caixa* caixa) {
    if (som.Corneta >= 1) return true;
    if (som.Tweeter < 1) return false;
    if (!caixa || !caixa->Modelo) return true;
    return !TemEncaixeDeTweeter(caixa->Modelo);
}

// Strips animators and colliders at once, so a copy that is only for show neither moves by itself
// nor takes part in physics.
void Limpar(SceneObject& objeto, int camada) {
    for (const Ref<Animator>& a : objeto.transform()->getAllInChildren<Animator>(Inactive::Include))
        destroyNow(a.get());
    for (const Ref<Collider>& c : objeto.transform()->getAllInChildren<Collider>(Inactive::Include))
        destroyNow(c.get());
    objeto.setLayerRecursively(camada);
}

Ref<SceneObject> Instanciar(const Ref<SceneObject>& modelo, const Ref<Transform>& pai, int camada) {
    const Ref<SceneObject> copia = clone(modelo.get(), pai.get());
    copia->setName(modelo->name());
    copia->transform()->setLocalPose(Vec3::zero(), modelo->transform()->localRotation());
    copia->transform()->setLocalScale(modelo->transform()->localScale());
    Limpar(*copia, camada);
    return copia;
}

// Puts one copy of the piece on each matching mount and returns the copies, whose number the
// caller uses for tuning. The mounts are listed before the first copy is made, so names inside the
// new copies are not searched.
std::vector<Ref<SceneObject>> Preencher(const Transform& recipiente, const Ref<SceneObject>& peca,
                                        std::initializer_list<std::string_view> prefixos, int camada) {
    std::vector<Ref<SceneObject>> postos;
    if (!peca) return postos;
    for (const Ref<Transform>& encaixe : Descendentes(recipiente, prefixos)) {
        const Ref<SceneObject> copia = clone(peca.get(), encaixe.get());
        copia->setName(peca->name());
        // Cancels the scale inherited from above the mount but keeps the mount's own. With a piece
        // of scale 1 on a mount of local scale 0.5 and world scale 2, s is 0.25 and the piece ends
        // at 0.5 in the world. A mount scaled to nearly zero would divide by zero, so it gets 1.
        const float mundo = encaixe->worldScale().x;
        const float s =
            std::abs(mundo) < 1e-6f ? 1 : std::abs(peca->transform()->localScale().x * encaixe->localScale().x / mundo);
        copia->transform()->setLocalPose(Vec3::zero(), Quat::identity());
        copia->transform()->setLocalScale(Vec3(s, s, s));
        Limpar(*copia, camada);
        postos.push_back(copia);
    }
    return postos;
}

} // namespace

Ref<MontagemDoSom> MontagemDoSom::Criar(Ref<SceneObject> carro) {
    const Ref<SceneObject> objeto = SceneObject::create(NomeDoObjeto);
    // Inactive while it is assembled, so that playing on enable is already off when the object
    // wakes. MontagemDoSom is added last because its onCreate looks up the radio and equaliser.
    objeto->setActive(false);
    objeto->setLayer(carro->layer());
    objeto->transform()->setParent(carro->transform(), Keep::Local);
    objeto->transform()->setLocalPose(Vec3::zero(), Quat::identity());
    objeto->add<SoundSource>()->setPlaysOnEnable(false);
    objeto->add<SomAutomotivo>()->SetTocarAoIniciar(false);
    objeto->add<GraveDaCaixa>();
    const Ref<MontagemDoSom> montagem = objeto->add<MontagemDoSom>();
    objeto->setActive(true);
    return montagem;
}

void MontagemDoSom::onCreate() {
    m_Som = get<SomAutomotivo>();
    m_Timbre = get<GraveDaCaixa>();
}

void MontagemDoSom::NoBoot() {
    s_Medidas.clear();
}

float MontagemDoSom::GraveDb() const {
    return m_Timbre ? m_Timbre->GraveDb() : 0;
}

// Judges the fit without building anything. The two boxes are stacked, so their heights add up
// while width and depth take the larger one. Parts without a model add no size.
MontagemDoSom::Encaixe MontagemDoSom::Avaliar(const ConfigDoSom* som, const PortaMalas* porta) {
    if (!porta || !porta->Existe()) return Encaixe::SemPortaMalas;
    if (!som || !som->TemAlgo()) return Encaixe::Vazio;
    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    if (!catalogo) return Encaixe::NaoCabe;

    float fundo = 0, largura = 0, altura = 0;
    const CatalogoDaVadarez::Caixa* caixa =
        som->Caixa >= 0 ? CatalogoDaVadarez::Item(catalogo->Caixas, som->Caixa) : nullptr;
    if (caixa && caixa->Modelo) {
        const Vec3 e = Medida(caixa->Modelo).extents;
        fundo = std::max(2 * e.z, 0.0f);
        largura = std::max(2 * e.x, 0.0f);
        altura = 2 * e.y;
    }
    if (PrecisaDaCaixaDeCorneta(*som, caixa) && catalogo->CaixaDeCorneta) {
        const Vec3 e = Medida(catalogo->CaixaDeCorneta).extents;
        fundo = std::max(fundo, 2 * e.z);
        largura = std::max(largura, 2 * e.x);
        altura += 2 * e.y;
    }
    const Bounds& espaco = porta->Espaco();
    const Vec3 c = espaco.center, e = espaco.extents;
    if (largura > 2 * e.x + 0.02f || fundo > 2 * e.z + 0.02f) return Encaixe::NaoCabe;
    // Height of the stack's top, measured from the boot floor. With center.y 0.5 and extents.y
    // 0.25 the floor is 0.25 and the ceiling 0.75: a stack of 0.45 tops out at 0.70 and fits
    // closed, while one of 0.60 reaches 0.85 and needs an open roof of at least 0.84. The 0.01 of
    // slack also covers the 0.005 lift and 0.004 gap that Montar adds.
    const float topo = altura + (c.y - e.y);
    if (topo <= c.y + e.y + 0.01f) return Encaixe::Fechado;
    if (topo <= porta->TetoAberto() + 0.01f) return Encaixe::SoAberto;
    return Encaixe::NaoCabe;
}

MontagemDoSom::Encaixe MontagemDoSom::Montar(const ConfigDoSom* som, const PortaMalas* porta) {
    m_Situacao = Avaliar(som, porta);
    m_Renderizadores.clear();
    m_Falantes = 0;
    if (m_Pecas) {
        // Deactivated first, so the old pieces vanish now even if destroy takes effect later.
        m_Pecas->setActive(false);
        destroy(m_Pecas.get());
        m_Pecas = nullptr;
    }
    // Avaliar gives these two results only with a non-null som and porta and a loaded catalogue,
    // which is why they are used unchecked from here on.
    if (m_Situacao != Encaixe::Fechado && m_Situacao != Encaixe::SoAberto) return m_Situacao;

    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    const Bounds& espaco = porta->Espaco();
    const Vec3 c = espaco.center, e = espaco.extents;
    const bool portas = porta->Qual() == PortaMalas::Tipo::Portas;
    // The origin sits just above the floor, at the low z end for Portas and at the high z end
    // otherwise. The half turn makes local +z point to the car's -z.
    transform()->setLocalPose(Vec3(c.x, c.y - e.y + 0.005f, portas ? c.z - e.z : c.z + e.z),
                              Quat::angleAxis(180, Vec3::up()));
    transform()->setLocalScale(Vec3::one());

    const int camada = object()->layer();
    m_Pecas = SceneObject::create("Pecas");
    m_Pecas->setLayer(camada);
    m_Pecas->transform()->setParent(transform(), Keep::Local);
    m_Pecas->transform()->setLocalPose(Vec3::zero(), Quat::identity());

    const CatalogoDaVadarez::Caixa* caixa =
        som->Caixa >= 0 ? CatalogoDaVadarez::Item(catalogo->Caixas, som->Caixa) : nullptr;
    const CatalogoDaVadarez::Opcao* falante = CatalogoDaVadarez::Item(catalogo->AltoFalantes, som->Falante);
    float pilha = 0;
    int cornetas = 0, tweeters = 0;
    // Local z that places a box just inside the boot from the chosen end. For a centred box with
    // extents.z 0.3, Portas gives -0.35, so it spans -0.65 to -0.05; the other case gives 0.32,
    // spanning 0.02 to 0.62. Both run into the space because of the half turn.
    const auto fundoDe = [&](const Bounds& m) {
        return portas ? -(m.center.z + m.extents.z + 0.05f) : m.extents.z - m.center.z + 0.02f;
    };
    if (caixa && caixa->Modelo) {
        const Bounds m = Medida(caixa->Modelo);
        const Ref<SceneObject> instancia = Instanciar(caixa->Modelo, m_Pecas->transform(), camada);
        // Rests the box's underside at 0 wherever its pivot is: center.y 0.1 and extents.y 0.2
        // raise it by 0.1, and pilha becomes 0.4 for the horn box to stand on.
        instancia->transform()->setLocalPosition({0, m.extents.y - m.center.y, fundoDe(m)});
        if (falante && falante->Modelo)
            for (const Ref<SceneObject>& posto :
                 Preencher(*instancia->transform(), falante->Modelo, {"Encaixe_AltoFalante"}, camada)) {
                // A starting value; Afinar sets it again from the bass gain.
                posto->transform()->getOrAdd<AltoFalante>()->SetIntensidade(1);
                ++m_Falantes;
            }
        if (som->Tweeter > 0 && catalogo->Tweeter)
            tweeters +=
                int(Preencher(*instancia->transform(), catalogo->Tweeter, {"Encaixe_Twiter", "Encaixe_Tweeter"}, camada)
                        .size());
        pilha = 2 * m.extents.y;
    }
    if (PrecisaDaCaixaDeCorneta(*som, caixa) && catalogo->CaixaDeCorneta) {
        const Bounds m = Medida(catalogo->CaixaDeCorneta);
        const Ref<SceneObject> instancia = Instanciar(catalogo->CaixaDeCorneta, m_Pecas->transform(), camada);
        instancia->transform()->setLocalPosition({0, pilha + m.extents.y - m.center.y + 0.004f, fundoDe(m)});
        // If the chosen horn piece is absent from the catalogue, the chain falls through to the
        // tweeters.
        if (som->Corneta == 1 && catalogo->Corneta) {
            cornetas = int(Preencher(*instancia->transform(), catalogo->Corneta, {"Encaixe_Corneta"}, camada).size());
        } else if (som->Corneta == 2 && catalogo->ConjuntoDeCornetas) {
            if (!Preencher(*instancia->transform(), catalogo->ConjuntoDeCornetas, {"Encaixe_Conjunto"}, camada)
                     .empty()) {
                // A set counts as two tweeters and four horns however many mounts it filled; four
                // is what earns the horn treble boost in Afinar.
                tweeters += 2;
                cornetas = 4;
            }
        } else if (som->Tweeter > 0 && catalogo->Tweeter) {
            tweeters +=
                int(Preencher(*instancia->transform(), catalogo->Tweeter, {"Encaixe_Tweeter", "Encaixe_Twiter"}, camada)
                        .size());
        }
    }

    PropertySet bloco;
    m_Renderizadores = m_Pecas->transform()->getAllInChildren<Renderer>(Inactive::Include);
    for (const Ref<Renderer>& r : m_Renderizadores) {
        const auto& materiais = r->materials();
        for (int slot = 0; slot < int(materiais.size()); ++slot) {
            const Asset<Material>& material = materiais[slot];
            if (!material) continue;
            const std::string& nome = material->name();
            const CatalogoDaVadarez::Textura* textura = nullptr;
            // The order of the tests matters, as the first match wins: a name with both Corneta
            // and Caixa gets the horn texture, and one with Duto keeps its own look even if it
            // also says Caixa.
            if (text::containsIgnoreCase(nome, "AltoFalante"))
                textura = CatalogoDaVadarez::Item(catalogo->TexturasDoFalante, som->TexturaDoFalante);
            else if (text::containsIgnoreCase(nome, "Corneta"))
                textura = CatalogoDaVadarez::Item(catalogo->TexturasDaCorneta, som->TexturaDaCorneta);
            else if (text::containsAnyIgnoreCase(nome, {"Tweeter", "Twiter"}))
                textura = CatalogoDaVadarez::Item(catalogo->TexturasDoTweeter, som->TexturaDoTweeter);
            else if (text::containsIgnoreCase(nome, "Duto"))
                continue;
            else if (text::containsIgnoreCase(nome, "Caixa")) {
                // The box finish.
                const auto& acabamentos = Paletas::AcabamentosDaCaixa;
                // Negative choices take the first finish and too large ones the last. The max
                // comes before the cast, since a negative number would turn into a huge size_t and
                // select the last.
                const auto& a = acabamentos[std::clamp<size_t>(size_t(std::max(som->AcabamentoDaCaixa, 0)), 0,
                                                               std::size(acabamentos) - 1)];
                // The set is reused for all slots, so without clearing, one slot's texture or
                // colour would carry over to the next.
                bloco.clear();
                if (a.Gerada != 0) {
                    if (const Asset<Texture> gerada = TexturasDaVadarez::Gerada(a.Gerada))
                        bloco.setTexture(property::kBaseMap, gerada);
                    bloco.setColor(property::kBaseColor, Color(1, 1, 1, 1));
                    bloco.setFloat(property::kSmoothness, a.Brilho);
                    bloco.setFloat(property::kMetallic, a.Metal);
                } else if (a.Tom.a > 0) {
                    const Asset<Texture> base =
                        catalogo->TexturaDaCaixa ? catalogo->TexturaDaCaixa : material->baseMap();
                    if (base) bloco.setTexture(property::kBaseMap, base);
                    const Vec4 ganho = TexturasDaVadarez::GanhoPara(a.Tom, base, 12);
                    bloco.setColor(property::kBaseColor, Color(ganho.x, ganho.y, ganho.z, ganho.w));
                }
                r->setOverrides(bloco, slot);
                continue;
            } else {
                continue;
            }
            if (textura && textura->Imagem) {
                bloco.clear();
                bloco.setTexture(property::kBaseMap, textura->Imagem);
                r->setOverrides(bloco, slot);
            }
        }
    }

    // Without a speaker in a modelled box the litres count as 0, which Afinar takes as no bass.
    const float litros = caixa && caixa->Modelo && m_Falantes > 0 ? caixa->Litros : 0;
    Afinar(*som, litros, caixa && caixa->Duto, cornetas, tweeters);
    return m_Situacao;
}

void MontagemDoSom::Afinar(const ConfigDoSom& som, float litros, bool duto, int cornetas, int tweeters) {
    // Maps 60 to 400 litres onto 0 to 1, rising fastest for small boxes. At 145 litres a is 0.5,
    // giving 10 dB of bass, or 11.5 with a duct, around 82.5 Hz; at 400 it is 15 dB around 55 Hz.
    // With 0 litres there is no boost and a low cut at 150 Hz instead.
    const float a = std::sqrt(std::clamp((litros - 60) / 340, 0.0f, 1.0f));
    const float grave = litros > 0 ? 10 * a + 5 + (duto ? 1.5f : 0) : 0;
    const float corte = litros > 0 ? 0 : 150;
    const float frequencia = 110 - 55 * a;
    // Without horns and tweeters the treble drops by 5 dB. A full horn set with its two tweeters
    // gives 5 + 2 = 7 dB, while fewer than four horns and no tweeters leave it at 0.
    const float agudo = cornetas == 0 && tweeters == 0 ? -5
                                                       : (cornetas >= 4 ? 5.0f : 0.0f) + (tweeters == 0   ? 0
                                                                                          : tweeters <= 5 ? 2
                                                                                                          : 3.5f);
    if (m_Timbre) m_Timbre->Configurar(grave, frequencia, agudo, corte);
    if (m_Som) {
        // Two speakers with horns and tweeters give 0.45 + 0.14 + 0.12 + 0.05 = 0.76, and a reach
        // of 30 + 12 + 15 = 57. From eight speakers on, the volume stays at 1.
        m_Som->SetVolume(
            std::clamp(0.45f + 0.07f * float(m_Falantes) + (cornetas >= 1 ? 0.12f : 0) + (tweeters >= 1 ? 0.05f : 0),
                       0.35f, 1.0f));
        m_Som->SetAlcance(std::clamp(30 + 6 * float(m_Falantes) + (cornetas >= 1 ? 15.0f : 0), 30.0f, 100.0f));
        m_Som->SetSensibilidade(1);
        // An empty radio is still heard: the test beat stands in until the radio has songs.
        m_Som->m_BatidaDeTesteSemMusica = true;
        // Ligado alone does not start the radio: the player must have switched it on as well.
        if (som.Ligado) {
            m_Som->SetTocarAoIniciar(SomAutomotivo::JogadorLigouORadio());
            SomAutomotivo::JogadorLigouORadio() ? m_Som->Ligar() : m_Som->Desligar();
        } else {
            m_Som->SetTocarAoIniciar(false);
            m_Som->Desligar();
        }
    }
    // Uses the equipment's own gain, before the player's bass setting: 10 dB gives 1.3, no bass
    // gives 0.8.
    for (const Ref<AltoFalante>& alto : transform()->getAllInChildren<AltoFalante>(Inactive::Include))
        alto->SetIntensidade(0.8f + 0.05f * grave);
}

} // namespace KelsaVadarez
