/*
 * Keeps a dirt level from 0 to 1 for the player's bikes and carries it two ways: to the dirt model
 * on the bike and to Settings. Twice a second onUpdate lets Crescer raise the level of a ridden
 * bike and call Atualizar to bring the model and the stored value up to date. The levels live in
 * m_Estados of the single instance that Criar makes; Settings answers for bikes without a state. A
 * wash comes in through Lavada, and a cleaning paid with an ad runs from PedirLimpezaDe through
 * AnuncioAcabou to LimparJa.
 */
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"

#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "game/ads/Anuncios.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/jobs/car_wash/ChaoDaMoto.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaLavaRapido {

using KelsaAnuncios::Anuncios;
using KelsaTrabalhos::AvisoDeAcao;

namespace {

Static<Ref<SujeiraDasMotosDoJogador>> s_Instancia;
Static<std::string> s_Chave;

/// Written into one kept buffer: a bike that comes into town mid-ride costs its riding frame no allocation.
std::string_view Chave(std::string_view id) {
    // The returned view points into this shared buffer, so it must be used up before the next call
    // overwrites it.
    std::string& chave = *s_Chave;
    chave.assign(SujeiraDasMotosDoJogador::k_Chave);
    chave.append(id);
    return chave;
}

bool EhMoto(const Ref<KelsaVeiculos::VeiculoDaGaragem>& v) {
    return v && v->Moto();
}

bool Pilotada(const Ref<KelsaVeiculos::VeiculoDaGaragem>& v) {
    // Dereferences `v` unchecked: callers test EhMoto first, which also rejects null.
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto = v->Moto();
    return moto && moto->Montado();
}

Vec3 OndeEsta(const Ref<KelsaVeiculos::VeiculoDaGaragem>& v) {
    const Ref<RigidBody> corpo = v->Corpo();
    return corpo ? corpo->position() : v->transform()->position();
}

bool SendoLavada(const Ref<KelsaVeiculos::VeiculoDaGaragem>& v) {
    const Ref<KelsaVeiculos::VeiculoDaGaragem>& lavando = SujeiraDasMotosDoJogador::EmLavagem;
    return v && lavando && v == lavando;
}

} // namespace

void SujeiraDasMotosDoJogador::Criar() {
    // A second call does nothing; onDestroy empties the slot, so a later call can build a new
    // instance.
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Sujeira das motos do jogador");
    *s_Instancia = objeto->add<SujeiraDasMotosDoJogador>();
}

Ref<SujeiraDasMotosDoJogador> SujeiraDasMotosDoJogador::Instancia() {
    return s_Instancia;
}

void SujeiraDasMotosDoJogador::Zerar() {
    *s_Instancia = nullptr;
    *EmLavagem = nullptr;
    (*UltimoChao).clear();
}

void SujeiraDasMotosDoJogador::onCreate() {
    // AcharLimpavel dereferences m_Quem without a check, so it has to be filled before the first
    // update.
    m_Quem.emplace();
    m_Estados.reserve(k_MotosGuardadas);
}

void SujeiraDasMotosDoJogador::onDestroy() {
    Salvar();
    // Compared first, so that a component destroyed after Zerar does not clear the place of its
    // successor.
    if (*s_Instancia == Ref<SujeiraDasMotosDoJogador>(this)) *s_Instancia = nullptr;
}

void SujeiraDasMotosDoJogador::onPause(bool pausado) {
    if (pausado) Salvar();
}

void SujeiraDasMotosDoJogador::onQuit() {
    Salvar();
}

float SujeiraDasMotosDoJogador::NaMoto(float n) {
    // Makes light dirt visible early: a level of 0.02 shows as about 0.08 and 0.5 as 0.9375.
    // DaMoto is the inverse, so 0.9375 gives 0.5 back.
    return 1 - std::pow(1 - math::clamp01(n), 4.0f);
}

float SujeiraDasMotosDoJogador::DaMoto(float m) {
    return 1 - std::pow(1 - math::clamp01(m), 0.25f);
}

float SujeiraDasMotosDoJogador::NivelGravado(std::string_view id) {
    // Without an id the key would be the bare prefix, shared by all bikes that lack one.
    if (id.empty()) return 0;
    // A damaged stored level is held to 0..1, a bike that reads as no number to clean.
    const float nivel = Settings::getFloatWithin(Chave(id), 0, 0, 1);
    return std::isfinite(nivel) ? nivel : 0;
}

float SujeiraDasMotosDoJogador::NivelDe(const Ref<VeiculoDaGaragem>& v) {
    if (!v) return 0;
    if (const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia) {
        // The live state comes first because it can be ahead of Settings by almost 0.01, the step
        // at which Atualizar writes. Asking adds no state.
        const auto& estados = eu->m_Estados;
        const auto achado = std::ranges::find(estados, v, &std::pair<Ref<VeiculoDaGaragem>, Estado>::first);
        if (achado != estados.end()) return achado->second.Nivel;
    }
    return NivelGravado(v->Id());
}

SujeiraDasMotosDoJogador::Estado& SujeiraDasMotosDoJogador::EstadoDe(const Ref<VeiculoDaGaragem>& v) {
    auto& estados = m_Estados;
    for (auto& [dela, e] : estados)
        if (dela == v) return e;
    const float gravado = NivelGravado(v->Id());
    // Level and stored value start equal, so nothing is written back at once; -1 means that no
    // dirt model is shown.
    return estados.emplace_back(v, Estado{gravado, gravado, -1, false}).second;
}

void SujeiraDasMotosDoJogador::onUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    if (Time::now() < m_Proxima) return;
    // Counted from now, so a long frame yields one step of growth and the lost time is not made
    // up.
    m_Proxima = Time::now() + k_Passo;
    if (!*KelsaBoot::ProximaAtualizacao::LavaRapido) return Apagar();
    Crescer();
}

void SujeiraDasMotosDoJogador::Apagar() {
    // With the car wash switched off no bike shows dirt; the stored levels wait for it.
    for (auto& [v, e] : m_Estados) {
        // A bike already at -1 is passed over. When the car wash is switched on again, Atualizar
        // builds the model anew from the kept level.
        if (!v || e.Mostrado < 0) continue;
        if (const Ref<SujeiraDoVeiculo> modelo = v->get<SujeiraDoVeiculo>()) destroyNow(modelo);
        e.Mostrado = -1;
    }
}

void SujeiraDasMotosDoJogador::Crescer() {
    // Done before the loop, since erasing moves the entries that EstadoDe hands out by reference.
    std::erase_if(m_Estados, [](const auto& estado) { return !estado.first; });

    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!EhMoto(v)) continue;
        Estado& e = EstadoDe(v);
        const Ref<RigidBody> corpo = v->Corpo();
        if (Pilotada(v) && !SendoLavada(v) && corpo) {
            const Vec3 vel = corpo->velocity();
            // Horizontal speed, so falling or jumping on the spot gathers no dirt.
            const float rapidez = std::sqrt(vel.x * vel.x + vel.z * vel.z);
            if (rapidez > 2) {
                e.NaTerra = ChaoDaMoto::NaTerra(OndeEsta(v), *UltimoChao);
                const float taxa = e.NaTerra ? PorSegundoNaTerra : PorSegundoNoAsfalto;
                // Speed 12 counts once, 3 is held up to half and 24 down to one and a half. At
                // speed 12 a clean bike is fully dirty after 21600 s on asphalt or 2700 s on dirt
                // ground.
                e.Nivel = std::min(1.0f, e.Nivel + math::clamp(rapidez / 12, 0.5f, 1.5f) * taxa * k_Passo);
            }
        }
        Atualizar(v, e);
    }
    // Changed levels are gathered and saved together, at least 30 s apart.
    if (m_Salvar && Time::now() >= m_ProximoSalvar) {
        m_Salvar = false;
        m_ProximoSalvar = Time::now() + k_SalvarACada;
        Settings::save();
    }
    // Frees the offer even if neither ad callback came, once no ad is showing or awaited.
    if (m_EsperandoAnuncio && !Anuncios::MostrandoTelaCheia() && !Anuncios::AguardandoRecompensado())
        m_EsperandoAnuncio = false;
    m_Limpavel = AcharLimpavel();
}

void SujeiraDasMotosDoJogador::Atualizar(const Ref<VeiculoDaGaragem>& v, Estado& e) {
    // During a wash the model is left alone, but the stored level below is still kept up.
    if (!SendoLavada(v)) {
        Ref<SujeiraDoVeiculo> modelo = v->get<SujeiraDoVeiculo>();
        if (modelo && !modelo->PecasVivas()) {
            if (!modelo->Remontar()) {
                destroyNow(modelo);
                e.Mostrado = -1;
            }
        } else if (modelo) {
            // Removal starts below 0.01 while creation needs 0.02, so a level near one limit does
            // not make the model come and go.
            if (e.Nivel < 0.01f && e.Mostrado < 0.01f) {
                destroyNow(modelo);
                e.Mostrado = -1;
            } else if (e.Nivel - e.Mostrado >= 0.005f) {
                // Reached after a rise of 0.005, about 108 s of asphalt at speed 12, so the model
                // is not reworked on each pass. A model made elsewhere has Mostrado at -1 and is
                // brought up to the level here.
                modelo->SubirAte(NaMoto(e.Nivel));
                e.Mostrado = e.Nivel;
            }
        } else if (e.Nivel >= Aparece) {
            // If no model could be made, Mostrado stays as it was and the next pass tries again.
            if (SujeiraDoVeiculo::SujarNoNivel(v->object(), NaMoto(e.Nivel))) e.Mostrado = e.Nivel;
        }
    }
    // Small changes wait until they add up to 0.01; m_Salvar then leaves the actual save to
    // Crescer.
    if (std::abs(e.Nivel - e.Gravado) >= 0.01f) {
        Settings::setFloat(Chave(v->Id()), e.Nivel);
        e.Gravado = e.Nivel;
        m_Salvar = true;
    }
}

void SujeiraDasMotosDoJogador::Andar(const Ref<VeiculoDaGaragem>& v, float segundos, bool terra) {
    const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia;
    if (!eu || !v) return;
    Estado& e = eu->EstadoDe(v);
    // Uses the plain rate without the speed factor: 270 s on dirt ground add 0.1.
    e.Nivel = std::min(1.0f, e.Nivel + (terra ? PorSegundoNaTerra : PorSegundoNoAsfalto) * segundos);
    eu->Atualizar(v, e);
}

void SujeiraDasMotosDoJogador::Definir(const Ref<VeiculoDaGaragem>& v, float nivel) {
    const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia;
    if (!eu || !v) return;
    Estado& e = eu->EstadoDe(v);
    const float alvo = math::clamp01(nivel);
    // `e` stays valid across Lavada, because the state already exists and EstadoDe adds no entry.
    // The old model goes so that Atualizar can build one at the lower level.
    if (alvo < e.Nivel) {
        // Riding only adds dirt; lower levels come from a wash.
        Lavada(v, alvo);
        if (const Ref<SujeiraDoVeiculo> modelo = v->get<SujeiraDoVeiculo>()) destroyNow(modelo);
        e.Mostrado = -1;
    }
    e.Nivel = alvo;
    eu->Atualizar(v, e);
}

Ref<SujeiraDoVeiculo> SujeiraDasMotosDoJogador::Camada(const Ref<VeiculoDaGaragem>& v) {
    if (!v) return nullptr;
    if (const Ref<SujeiraDoVeiculo> modelo = v->get<SujeiraDoVeiculo>()) return modelo;
    const float nivel = NivelDe(v);
    if (nivel < Aparece) return nullptr;
    const Ref<SujeiraDoVeiculo> modelo = SujeiraDoVeiculo::SujarNoNivel(v->object(), NaMoto(nivel));
    // Noted as shown, so the next Atualizar does not raise the fresh model again.
    if (const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia; eu && modelo) eu->EstadoDe(v).Mostrado = nivel;
    return modelo;
}

void SujeiraDasMotosDoJogador::Lavada(const Ref<VeiculoDaGaragem>& v, float restante) {
    if (!v) return;
    float nivel = math::clamp01(restante);
    // A trace below 0.01 counts as clean.
    if (nivel < 0.01f) nivel = 0;
    if (const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia) {
        Estado& e = eu->EstadoDe(v);
        // With all three equal, Atualizar has nothing to write or raise. The model itself is left
        // to the caller.
        e.Gravado = e.Mostrado = e.Nivel = nivel;
    }
    Settings::setFloat(Chave(v->Id()), nivel);
    Settings::save();
    Log::info("[LavaRapido] a moto do jogador {} ficou com {}% de sujeira.", v->Id(), math::roundToInt(nivel * 100));
}

bool SujeiraDasMotosDoJogador::PodeLimpar(const Ref<VeiculoDaGaragem>& v) {
    return EhMoto(v) && !SendoLavada(v) && NivelDe(v) >= Aparece;
}

Ref<KelsaVeiculos::VeiculoDaGaragem> SujeiraDasMotosDoJogador::OferecendoLimpar() {
    const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia;
    if (!eu || eu->m_EsperandoAnuncio) return nullptr;
    return eu->m_Limpavel;
}

Ref<KelsaVeiculos::VeiculoDaGaragem> SujeiraDasMotosDoJogador::AcharLimpavel() {
    if (!m_Quem->APe()) return nullptr;
    const Vec3 jogador = m_Quem->Posicao();
    Ref<VeiculoDaGaragem> melhor;
    // Distances are compared squared: the start value 9 is both the 3-unit reach and the first
    // best to beat.
    float melhorDistancia = k_PertoParaLimpar * k_PertoParaLimpar;
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!EhMoto(v) || SendoLavada(v) || Pilotada(v) || NivelDe(v) < Aparece) continue;
        const float d = (OndeEsta(v) - jogador).lengthSquared();
        if (d < melhorDistancia) {
            melhorDistancia = d;
            melhor = v;
        }
    }
    return melhor;
}

void SujeiraDasMotosDoJogador::PedirLimpeza() {
    PedirLimpezaDe(m_Limpavel);
}

void SujeiraDasMotosDoJogador::PedirLimpezaDe(Ref<VeiculoDaGaragem> v) {
    if (m_EsperandoAnuncio || !PodeLimpar(v) || Anuncios::MostrandoTelaCheia()) return;
    // Set before the routine starts, so a callback that fires at once can clear it.
    m_EsperandoAnuncio = true;
    m_Pedida = v;
    AvisoDeAcao::Segurar("CARREGANDO ANÚNCIO...", 8);
    startRoutine(Anuncios::AguardarRecompensado({this, &SujeiraDasMotosDoJogador::AnuncioAcabou},
                                                {this, &SujeiraDasMotosDoJogador::AnuncioIndisponivel},
                                                KelsaAnuncios::TesteDeValidade([this] { return AindaQuer(); }), 8));
}

bool SujeiraDasMotosDoJogador::AindaQuer() const {
    // The request lapses when the bike is gone or this is no longer the current instance, as after
    // Zerar.
    return *s_Instancia == Ref<SujeiraDasMotosDoJogador>(const_cast<SujeiraDasMotosDoJogador*>(this)) && m_Pedida;
}

void SujeiraDasMotosDoJogador::AnuncioAcabou(bool ganhou) {
    m_EsperandoAnuncio = false;
    // Emptied on the way out, so a second callback finds null and cleans nothing. PodeLimpar is
    // asked again because the bike may have gone into the wash during the ad.
    const Ref<VeiculoDaGaragem> v = std::exchange(m_Pedida, nullptr);
    if (!ganhou || !PodeLimpar(v)) {
        AvisoDeAcao::Segurar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha
                                                               : "ANÚNCIO NÃO CONCLUÍDO: A MOTO CONTINUA SUJA",
                             3);
        return;
    }
    LimparJa(v);
    AvisoDeAcao::Segurar("Moto limpa!", 2.5f);
}

void SujeiraDasMotosDoJogador::AnuncioIndisponivel() {
    m_EsperandoAnuncio = false;
    m_Pedida = nullptr;
    AvisoDeAcao::Segurar(Anuncios::MensagemDeFalha, 3);
}

void SujeiraDasMotosDoJogador::LimparJa(const Ref<VeiculoDaGaragem>& v) {
    if (!v) return;
    Lavada(v, 0);
    if (const Ref<SujeiraDoVeiculo> modelo = v->get<SujeiraDoVeiculo>()) destroyNow(modelo);
    if (const Ref<SujeiraDasMotosDoJogador> eu = s_Instancia) {
        eu->EstadoDe(v).Mostrado = -1;
        // Withdraws the offer now instead of at the next pass.
        if (eu->m_Limpavel == v) eu->m_Limpavel = nullptr;
    }
}

void SujeiraDasMotosDoJogador::Salvar() {
    // Writes all living bikes, including gains still under the 0.01 step.
    for (auto& [v, e] : m_Estados) {
        if (!v) continue;
        Settings::setFloat(Chave(v->Id()), e.Nivel);
        e.Gravado = e.Nivel;
    }
    Settings::save();
    m_Salvar = false;
}

} // namespace KelsaLavaRapido
