/*
 * Picks who asks for a ride, names him, builds his body and gathers his clips, drawing largely on
 * the player's own models and animator. Sortear draws a skin id from Candidatos, and that id is
 * what NomeDe and CriarCorpo work from. Clipes hands out one shared set and keeps filling its gaps
 * on later calls, since the player's animator may not be ready at first. The last draw and the
 * shared clips live in s_Elenco until Zerar drops both.
 */
#include "game/people/corrida/ElencoDePassageiros.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/core/Text.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/boot/language/Idioma.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/UniformeDeTrabalho.h"

namespace KelsaUber {
namespace {

using KelsaPersonagem::CatalogoDePersonagens;
using KelsaPersonagem::JogadorAtivo;

struct Elenco {
    std::optional<std::string> ultimo;
    std::shared_ptr<ClipesDoPassageiro> clipes;
};
Static<Elenco> s_Elenco;

// Two empty ids do not match, so an unset worn or chosen character excludes nobody.
bool Iguais(std::string_view a, std::string_view b) {
    return !a.empty() && !b.empty() && text::equalsIgnoreCase(a, b);
}

Ref<onfoot::ModelManager> Modelos() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador ? jogador->getInChildren<onfoot::ModelManager>(Inactive::Include) : nullptr;
}

// A letter is lower case when upper-casing changes it, so digits, blanks and the initial 0 are
// not.
bool EhMinuscula(char32_t c) {
    return c != 0 && text::upper(c) != c;
}

// Matched by a piece of the type's name, so renaming such a component would leave the item on the
// passenger.
bool CarregaItem(const SceneObject& objeto) {
    return std::ranges::any_of(objeto.components(),
                               [](const Component* c) { return c->typeName().find("ItemSlot") != std::string::npos; });
}

/// Up to three passes, since destroying a script can leave what it required behind.
void Limpar(SceneObject& corpo) {
    for (int passe = 0; passe < 3; ++passe) {
        const int scripts = destroyComponentsNow<Behaviour>(corpo);
        for (const Ref<Component>& c : corpo.getAllInChildren<Component>(Inactive::Include)) {
            // What is kept is just what it takes to draw and animate the body; physics, sounds and
            // the rest go.
            if (dynamic_cast<const Transform*>(c.get()) || dynamic_cast<const Animator*>(c.get()) ||
                dynamic_cast<const Renderer*>(c.get()) || dynamic_cast<const LodGroup*>(c.get()))
                continue;
            destroyNow(c.get());
        }
        // A pass that found no scripts has nothing left that could hold a required component back.
        if (scripts == 0) break;
    }
    if (const Ref<Animator> animador = corpo.getInChildren<Animator>(Inactive::Include)) {
        // The copy starts with no graph of its own, and without root motion its clips do not move
        // the object.
        animador->setGraph(nullptr);
        animador->setMovesRoot(false);
        animador->setCulling(AnimatorCulling::Nothing);
    }
}

} // namespace

// The model being worn, the character chosen in the catalogue and the k_ForaDoElenco list are left
// out. Without a player or his model manager the list is empty.
std::vector<std::string> ElencoDePassageiros::Candidatos() {
    const Ref<onfoot::ModelManager> modelos = Modelos();
    if (!modelos) return {};
    const Ref<SceneObject> ativo = modelos->activeModel();
    const std::string vestido = ativo ? ativo->name() : std::string();
    std::string escolhido;
    if (const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar())
        if (const auto* personagem = catalogo->Escolhido()) escolhido = personagem->Id;

    std::vector<std::string> candidatos, uniformes;
    for (const Ref<SceneObject>& modelo : modelos->models()) {
        if (!modelo) continue;
        const std::string& id = modelo->name();
        if (id.empty() || Iguais(id, vestido) || Iguais(id, escolhido)) continue;
        if (std::ranges::any_of(k_ForaDoElenco, [&](const char* fora) { return Iguais(id, fora); })) continue;
        // Uniforms are kept apart and serve as passengers just when nobody else is left.
        std::vector<std::string>& lista = KelsaPersonagem::UniformeDeTrabalho::EhUniforme(id) ? uniformes : candidatos;
        if (std::ranges::find(lista, id) == lista.end()) lista.push_back(id);
    }
    return candidatos.empty() ? uniformes : candidatos;
}

std::optional<std::string> ElencoDePassageiros::Sortear() {
    std::vector<std::string> candidatos = Candidatos();
    if (candidatos.empty()) return std::nullopt;
    // The ids are unique, so this removes at most one and the draw below still has someone to
    // pick. With two candidates they therefore alternate.
    if (candidatos.size() > 1 && (*s_Elenco).ultimo) std::erase(candidatos, *(*s_Elenco).ultimo);
    std::string sorteado = candidatos[size_t(Random::rangeInt(0, int(candidatos.size())))];
    (*s_Elenco).ultimo = sorteado;
    return sorteado;
}

// Lower-cases everything first, so "MARIA da SILVA" becomes "Maria Da Silva".
std::string ElencoDePassageiros::Capitalizar(const std::string& texto) {
    if (texto.empty()) return texto;
    std::string saida;
    bool primeira = true;
    // Every blank stays where it was: only the words' first letters change.
    for (const std::string& palavra : text::split(text::lower(texto), " ")) {
        if (!std::exchange(primeira, false)) saida += ' ';
        // Two blanks in a row give an empty word, which adds its separator but has no first letter
        // to change.
        if (palavra.empty()) continue;
        // Decoded to whole characters, because an accented first letter takes more than one byte
        // in UTF-8.
        std::u32string letras = text::decode(palavra);
        letras[0] = text::upper(letras[0]);
        saida += text::encode(letras);
    }
    return saida;
}

// Tries the catalogue's name, then the fixed table, and last makes a name out of the id itself.
std::string ElencoDePassageiros::NomeDe(const std::string& skin) {
    if (skin.empty()) return "Passageiro";
    if (const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar())
        if (const auto* personagem = catalogo->Achar(skin); personagem && !personagem->Nome.empty())
            return Capitalizar(personagem->Nome);
    // The keys must be in lower case, as the lookup lowers the skin first.
    static const std::map<std::string, std::string, std::less<>> k_Fixos = {
        {"lenhadorfinal", "Lenhador"},         {"base", "Direzo"},
        {"entregador", "Entregador"},          {"skinframengo", "Flamenguista"},
        {"vozozurovo", "Vozozu Rovo"},         {"eletricista", "Eletricista"},
        {"fazendeiroentregador", "Fazendeiro"}};
    if (const auto fixo = k_Fixos.find(text::lower(skin)); fixo != k_Fixos.end()) return fixo->second;

    std::string id = skin;
    // The prefix goes only when something follows it, so an id of just "skin" keeps its name.
    if (id.size() > 4 && text::lower(id.substr(0, 4)) == "skin") id = id.substr(4);
    std::u32string palavras;
    char32_t antes = 0;
    for (char32_t c : text::decode(id)) {
        if (c == '_' || c == '-') c = ' ';
        // A capital after a small letter starts a new word: "SkinPolicialNovo" loses its prefix
        // and becomes "Policial Novo".
        if (EhMinuscula(antes) && text::lower(c) != c) palavras += ' ';
        palavras += c;
        antes = c;
    }
    return Capitalizar(text::encode(palavras));
}

// The generic word used for an empty skin does not pass through Idioma::Nome.
std::string ElencoDePassageiros::NomeNoTexto(const std::string& skin) {
    return skin.empty() ? NomeDe(skin) : KelsaIdioma::Idioma::Nome(NomeDe(skin));
}

// Copies the skin's template or, without one, the player's model of that name. The body comes back
// inactive, with no parent and stripped by Limpar, and the caller has to place it and switch it
// on; null means there was nothing to copy.
Ref<SceneObject> ElencoDePassageiros::CriarCorpo(const std::string& skin) {
    if (skin.empty()) return nullptr;
    const std::string caminho = std::string(CatalogoDePersonagens::Pasta) + skin;
    const std::vector<std::string> moldes = Resources::listTemplates("Personagens");
    Ref<SceneObject> original;
    // The list is checked before loading, so a skin without a template falls back to the player's
    // models. The path must match exactly, while the model's name may differ in case.
    const bool doMolde = std::ranges::find(moldes, caminho) != moldes.end();
    if (doMolde) {
        original = Resources::loadTemplate(caminho);
    } else if (const Ref<onfoot::ModelManager> modelos = Modelos()) {
        const auto modelo = std::ranges::find_if(
            modelos->models(), [&](const Ref<SceneObject>& m) { return m && Iguais(m->name(), skin); });
        if (modelo != modelos->models().end()) original = *modelo;
    }
    if (!original) return nullptr;

    // Under an inactive holder nothing in the copy starts, and it is switched off before it leaves.
    const Ref<SceneObject> berco = SceneObject::create("Berco do passageiro");
    berco->setActive(false);
    const Ref<SceneObject> corpo = clone(original.get(), berco.get());
    if (!doMolde) {
        // Whatever the player carries stays with him.
        std::vector<Ref<SceneObject>> levados;
        // Collected first and destroyed afterwards, so the hierarchy does not change while it is
        // being walked.
        for (const Ref<Transform>& filho : corpo->transform()->getAllInChildren<Transform>(Inactive::Include))
            if (filho->object() != corpo && CarregaItem(*filho->object())) levados.push_back(filho->object());
        for (const Ref<SceneObject>& levado : levados)
            if (levado) destroyNow(levado.get());
    }
    corpo->setActive(false);
    corpo->transform()->setParent(nullptr);
    destroyNow(berco.get());
    corpo->setName("Corpo (" + skin + ")");
    // Done while the body is still inactive, so the copied scripts are gone before anyone switches
    // it on.
    Limpar(*corpo);
    return corpo;
}

// Does not return null, but clips in the set may still be empty. Each call tries again until Tudo
// is satisfied.
std::shared_ptr<ClipesDoPassageiro> ElencoDePassageiros::Clipes() {
    std::shared_ptr<ClipesDoPassageiro>& clipes = (*s_Elenco).clipes;
    if (!clipes || !clipes->Tudo()) {
        if (!clipes) clipes = std::make_shared<ClipesDoPassageiro>();
        clipes->Carregar(k_PastaDosClipes);
    }
    return clipes;
}

void ElencoDePassageiros::Zerar() {
    *s_Elenco = {};
}

// Finds a forward run by name and speed: "RunFwd" scores 3, "Run" 2 and any other accepted name
// containing "run" 1. Among equals the first one stays; the result is empty when nothing fits.
ClipesDoPassageiro::Clipe ClipesDoPassageiro::AcharACorrida(const std::vector<Clipe>& clipes) {
    static constexpr const char* k_Fora[] = {"start", "stop", "turn", "back", "bwd",  "left",   "right", "strafe",
                                             "jump",  "fall", "land", "idle", "walk", "crouch", "swim"};
    Clipe melhor;
    int nota = 0;
    for (const Clipe& clipe : clipes) {
        if (!clipe) continue;
        const std::string nome = text::lower(clipe->name());
        if (nome.find("run") == std::string::npos) continue;
        if (std::ranges::any_of(k_Fora, [&](const char* f) { return nome.find(f) != std::string::npos; })) continue;
        const float v = clipe->averageVelocity().length();
        // Accepts a clip that runs on the spot or one that travels at 2.5 to 7.5 m/s; one
        // averaging 1.5 m/s is too slow and is dropped.
        if (!(v <= 0.1f || (v >= 2.5f && v <= 7.5f))) continue;
        const int esta = nome == "runfwd" ? 3 : nome == "run" ? 2 : 1;
        if (esta > nota) {
            nota = esta;
            melhor = clipe;
        }
    }
    return melhor;
}

// Meant to be called repeatedly: a field already filled is left alone, so later calls just fill
// the gaps.
void ClipesDoPassageiro::Carregar(const std::string& pasta) {
    const std::pair<Clipe*, const char*> recursos[] = {{&Subir, "AS_Mount_Left_Passenger"},
                                                       {&Sentado, "AS_Idle_Riding_Passenger"},
                                                       {&Descer, "AS_Dismount_Left_Passenger"},
                                                       {&Freando, "AS_Brake_Passenger"},
                                                       {&Rapido, "AS_Drive_Fast_Loop_Passenger"},
                                                       {&SubirDireita, "AS_Mount_Right_Passenger"},
                                                       {&DescerDireita, "AS_Dismount_Right_Passenger"}};
    for (const auto& [clipe, nome] : recursos) {
        if (*clipe) continue;
        const std::string caminho = pasta + nome;
        *clipe = Resources::load<AnimationClip>(caminho);
        if (!*clipe) Log::warning("[Uber] clipe do passageiro nao achado em Resources/{}.", caminho);
    }

    // For the run it is the search that counts, not its result, since the player's graph may hold
    // no suitable clip and would otherwise be searched for ever.
    const bool faltaDoJogador = !Parado || !Andando || !Queda || !Levantar || !m_ProcurouCorrida;
    if (faltaDoJogador && Time::unscaledNow() >= m_ProximaTentativa) {
        // Tries at most every 2 s, on the unscaled clock so that a change of time scale does not
        // alter the wait.
        m_ProximaTentativa = Time::unscaledNow() + 2;
        const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto().get());
        if (animador && animador->graph()) {
            // Set once an animator with a graph is found; until then the search stays open.
            m_ProcurouCorrida = true;
            const std::vector<Clipe> doJogador = animador->graph()->clips();
            if (!Correndo) Correndo = AcharACorrida(doJogador);
            const std::pair<Clipe*, const char*> porNome[] = {{&Parado, "Idle1"},
                                                              {&Andando, "WalkFwd"},
                                                              {&Queda, "AS_Fall_Down"},
                                                              {&Levantar, "AS_Fall_GetUp"},
                                                              {&SubirPiloto, "AS_Mount_Left"},
                                                              {&SubirPilotoDireita, "AS_Mount_Right"},
                                                              {&DescerPiloto, "AS_Dismount_Left"},
                                                              {&DescerPilotoDireita, "AS_Dismount_Right"}};
            // Names must match exactly, and the first clip with a given name fills the field.
            for (const Clipe& clipe : doJogador)
                for (const auto& [campo, nome] : porNome)
                    if (clipe && !*campo && clipe->name() == nome) *campo = clipe;
        }
        if (!Parado)
            if (const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar())
                if (CatalogoDePersonagens::IdleValido(catalogo->IdlePadrao)) Parado = catalogo->IdlePadrao;
    }
    // The last resort for standing is the seated clip, so Parado is not left empty once Sentado
    // has loaded.
    if (!Parado && Sentado) Parado = Sentado;

    // Logged once per set, when it is first complete; optional clips that are still empty show as
    // "-".
    if (Completo() && !m_Logou) {
        m_Logou = true;
        const auto n = [](const Clipe& c) { return c ? "'" + c->name() + "'" : std::string("-"); };
        Log::info("[Uber] clipes do passageiro: parado {}, andando {}, subir {}, subir D {}, sentado {}, descer {}, "
                  "descer D {}, queda {}, levantar {}, correndo {}, montar piloto {}/{}.",
                  n(Parado), n(Andando), n(Subir), n(SubirDireita), n(Sentado), n(Descer), n(DescerDireita), n(Queda),
                  n(Levantar), n(Correndo), n(SubirPiloto), n(SubirPilotoDireita));
    }
}

} // namespace KelsaUber
