// The exhaust's pops: after a cut, at a launch, on an upshift and with the throttle shut.

#include "framework/clip_engine/ExhaustCrackle.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/tuning/ConfigDoZevova.h"
#include "game/bike/tuning/EscapeDoZevova.h"

namespace KelsaBikeIntegration {

using KelsaZevova::ModoDoTwoStep;
using KelsaZevova::TipoDeCorte;

namespace {

constexpr const char* k_PastaDosPipocos = "Pipocos";
constexpr const char* k_PastaDosPipocosCurtos = "EstalosDoCorte";

// Seconds.
constexpr float k_DuracaoDaRajada = 3;
constexpr float k_TravaNoCorte = 0.08f;
constexpr float k_TravaDoTiro = 0.045f;
constexpr float k_TravaCurta = 0.05f;
constexpr float k_AtrasoDoFogo = 0.04f;
constexpr Vec2 k_IntervaloDaLargada{0.02f, 0.05f};
constexpr Vec2 k_IntervaloDaTroca{0.03f, 0.06f};
constexpr Vec2 k_IntervaloDaReduzida{0.09f, 0.2f};
constexpr Vec2 k_IntervaloDoRajadao{0.05f, 0.1f};

// Volume of each kind of clip.
constexpr float k_FolgaDosPipocos = 0.85f;
constexpr float k_VolumeDoCurto = 0.63f;
constexpr float k_VolumeDoEstalo = 0.7f;

// Caps the pops still waiting in a burst, however many requests are added to it.
constexpr int k_MaiorRajada = 12;
constexpr float k_VelocidadeDoTiroNaTroca = 3;
// Shares of the rev range.
constexpr float k_GiroQueComeca = 0.25f;
constexpr float k_GiroQueAcaba = 0.1f;

// Both minimo and maximo can be drawn. They size the single burst, intervalo and chance pace the
// Rajadao, and forca scales both.
struct Nivel {
    int minimo, maximo;
    float intervalo, chance, forca;
};
constexpr Nivel k_Niveis[] = {
    {1, 2, 1.4f, 0.6f, 0.75f}, {2, 4, 1.2f, 0.8f, 0.88f}, {3, 5, 1, 1, 1}, {4, 7, 0.9f, 1, 1}, {6, 10, 0.8f, 1, 1},
};
// An index that counts from 0, so this is the row of 3 to 5 pops.
constexpr int k_NivelDeFabrica = 2;

bool Sorteou(float chance) {
    // The first test keeps a chance of zero from passing when the draw is exactly zero.
    return chance > 0 && Random::value() <= chance;
}

float Sortear(Vec2 extremos) {
    return Random::range(extremos.x, extremos.y);
}

/// Only a cut of the spark leaves fuel in the pipe.
float ChanceDoCorte(TipoDeCorte tipo) {
    return tipo == TipoDeCorte::Ignicao ? 0.35f : tipo == TipoDeCorte::Ambos ? 0.2f : 0;
}

float ChanceDoTwoStep(ModoDoTwoStep modo) {
    return modo == ModoDoTwoStep::Ignicao ? 0.6f : modo == ModoDoTwoStep::Ambos ? 0.35f : 0;
}

} // namespace

// The pop of a cut is tried before the queued burst, so when both are due the cut sounds and the
// burst waits for the lock.
void CorteDeGiro::AtualizarPipocos(bool montado) {
    if (m_Zevova) {
        TiroDeLargada(montado);
        TiroNaTroca(montado);
        if (m_PipocoPendente.forca > 0) EstourarNoCorte();
    }
    // Dropped whether it sounded or not, so that a pop held back by the lock can't come late, away
    // from its cut.
    m_PipocoPendente = {};
    PipocosDoJogador(montado);
    Estouros();
}

void CorteDeGiro::SortearPipocoDoCorte(Situacao situacao) {
    const Estouro candidato = CandidatoDoCorte(situacao);
    // If several cuts end before the next AtualizarPipocos, only the strongest pop is kept.
    if (candidato.forca > m_PipocoPendente.forca) m_PipocoPendente = candidato;
}

// Dereferences the Zevova's settings, so it must not run without them; Bater checks m_Zevova
// before it asks for a draw.
CorteDeGiro::Estouro CorteDeGiro::CandidatoDoCorte(Situacao situacao) const {
    const KelsaZevova::ConfigDoZevova& ajuste = *AjusteDoZevova();
    const float combustivel = math::clamp01(ajuste.InjecaoNoCorte / 10.0f);
    const bool twoStep = situacao == Situacao::TwoStep;
    // At idle the pop is weak and comes at 85 percent of the cuts, whatever the other settings
    // say.
    if (situacao == Situacao::Lenta) return Sorteou(0.85f) ? Estouro{0.7f, 0.55f} : Estouro{};
    if (ajuste.TiroNoCorte && situacao != Situacao::Velocidade)
        return {Random::range(0.85f, 1), twoStep ? 0.8f + 0.5f * combustivel : 1, true};
    if (!twoStep) return Sorteou(ChanceDoCorte(ajuste.TipoDoCorte)) ? Estouro{0.85f, 0.8f} : Estouro{};

    // The fuel moves the odds between half and all of the mode's chance: Ignicao with an injection
    // of 5 gives 0.6 times 0.75, or 0.45.
    if (!Sorteou(ChanceDoTwoStep(ajuste.TwoStep) * math::lerp(0.5f, 1, combustivel))) return {};
    const float peloAngulo = math::lerp(1, 0.75f, ajuste.AnguloNoCorte / 15.0f);
    return {Random::range(0.85f, 1) * peloAngulo, 0.6f + 0.7f * combustivel};
}

void CorteDeGiro::EstourarNoCorte() {
    // A shot may follow the last pop after 0.045 s, and another cut pop only after 0.08 s.
    const float trava = m_PipocoPendente.tiro ? k_TravaDoTiro : k_TravaNoCorte;
    if (estouros && MotorVivo() && Time::now() - m_UltimoEstouro >= trava) Estourar(m_PipocoPendente, true, trava);
}

// The launch leaves a window open until m_LargadaAte. The first open throttle inside it fires once
// and closes it; dismounting or running out of time closes it silently.
void CorteDeGiro::TiroDeLargada(bool montado) {
    if (!montado || Time::now() > m_LargadaAte) {
        m_LargadaAte = k_Nunca;
        return;
    }
    // In the frame of the release the throttle is still the one that the held cut forced open.
    if (Time::frameCount() <= m_QuadroDaLargada || m_Moto->bikeInput.Accelerate < k_GasAberto) return;
    m_LargadaAte = k_Nunca;
    // The upper bound is excluded, so this gives one or two pops.
    Pipocar(Random::rangeInt(1, 3), 1, k_IntervaloDaLargada, k_TravaCurta, true);
}

void CorteDeGiro::TiroNaTroca(bool montado) {
    // The gear is recorded before the tests, so an upshift refused now can't fire on a later
    // update.
    const int antes = std::exchange(m_MarchaVista, m_Moto->currentGear);
    if (antes < 1 || m_MarchaVista <= antes || !montado || (m_Dono && m_Situacao != Situacao::Estrada)) return;
    const bool puxando = m_Moto->bikeInput.Accelerate >= k_GasAberto && m_Moto->bikeIsGrounded &&
                         Velocidade() > k_VelocidadeDoTiroNaTroca;
    if (puxando) Pipocar(m_Zevova->TiroNaTroca, 0.95f, k_IntervaloDaTroca, k_TravaCurta, true);
}

int CorteDeGiro::NivelDosPops() const {
    // The setting counts from 1 and the table from 0: 5 gives the last row, and a 0 or a 9 is
    // clamped to the nearest row.
    return m_Zevova ? math::clamp(m_Zevova->IntensidadeDosPops, 1, int(std::size(k_Niveis))) - 1 : k_NivelDeFabrica;
}

// Runs whenever the conditions for shut-throttle pops fail, so the next closing gets its delay and
// its single burst again.
void CorteDeGiro::Rearmar() {
    m_RajadaDaSoltadaSaiu = false;
    m_GasFechadoDesde = k_Nunca;
}

bool CorteDeGiro::GasFechadoParaPipocos(bool montado) const {
    if (pipoco == ModoDePipoco::Desligado || !estouros || !montado || m_Som->AgulhaDeFora()) return false;
    const Brivo_Pro::BikeInput& pedido = m_Moto->bikeInput;
    const bool deRe = Velocidade() < k_VelocidadeDeRe || (Velocidade() < -k_VelocidadeDeRe && pedido.Reverse > 0.5f);
    return !deRe && SituacaoAgora() != Situacao::Lenta && !m_Ativo && pedido.Accelerate <= k_GasFechado;
}

void CorteDeGiro::PipocosDoJogador(bool montado) {
    if (!GasFechadoParaPipocos(montado)) return Rearmar();
    const float lenta = m_Som->IdleRpm();
    // The place between idle and the limit: with 1200 and 11200, revs of 3700 give 0.25. The floor
    // of 1 prevents a division by zero.
    const float giro = math::clamp01((m_Som->Rpm() - lenta) / math::max(Limite() - lenta, 1));
    if (m_GasFechadoDesde < 0) {
        // Only the start needs a quarter of the range; once the time is stamped, popping goes on
        // down to the lower threshold below.
        if (giro < k_GiroQueComeca) return;
        m_GasFechadoDesde = Time::now();
    }
    // Negative until the delay has passed, which the return below uses to wait.
    const float pipocandoHa = Time::now() - m_GasFechadoDesde - atrasoDoPipoco;
    const bool giroBaixo = m_Zevova ? m_Som->Rpm() < m_Zevova->RpmMinimoDosPops : giro < k_GiroQueAcaba;
    if (pipocandoHa < 0 || giroBaixo) return;

    if (pipoco == ModoDePipoco::Rajadao) {
        if (pipocandoHa < (m_Zevova ? m_Zevova->DuracaoDoRajadao : k_DuracaoDaRajada)) SortearRajadao(giro);
    } else if (!std::exchange(m_RajadaDaSoltadaSaiu, true)) {
        // Reached once for each closing of the throttle, until Rearmar clears the flag.
        const Nivel& nivel = k_Niveis[NivelDosPops()];
        Pipocar(Random::rangeInt(nivel.minimo, nivel.maximo + 1), nivel.forca, k_IntervaloDaReduzida, k_TravaNoCorte,
                false);
    }
}

void CorteDeGiro::SortearRajadao(float giro) {
    if (Time::now() < m_ProximoPipoco) return;
    const Nivel& nivel = k_Niveis[NivelDosPops()];
    // The next turn is set before the draw, so a failed draw uses up its turn too. At half the
    // range, a row with an interval of 1.2 waits 0.22 times 1.2, or 0.264 s.
    m_ProximoPipoco = Time::now() + math::lerp(0.34f, 0.1f, giro) * nivel.intervalo;
    if (Sorteou(math::lerp(0.45f, 1, giro) * nivel.chance))
        Pipocar(1, math::lerp(0.6f, 1, giro) * nivel.forca, k_IntervaloDoRajadao, k_TravaCurta, false);
}

void CorteDeGiro::Pipocar(int quantos, float forca, Vec2 intervalo, float trava, bool curtos) {
    if (!estouros || quantos < 1 || !MotorVivo()) return;
    // A burst under way keeps its spacing, kind and force, and a new request only adds pops to it.
    if (m_Rajada.restante == 0) {
        m_Rajada.intervalo = intervalo;
        m_Rajada.curta = curtos;
        m_Rajada.trava = math::clamp(trava, 0.03f, 0.2f);
        m_Rajada.forca = {math::clamp01(0.8f * forca), math::clamp01(forca)};
        // A time still ahead is kept, so a new burst respects the gap after the previous one's
        // last pop.
        if (m_Rajada.proximo < Time::now()) m_Rajada.proximo = Time::now() + Sortear(intervalo);
    }
    // With 10 pops waiting, a request for 5 adds only 2.
    m_Rajada.restante += math::min(quantos, k_MaiorRajada - m_Rajada.restante);
}

void CorteDeGiro::Estouros() {
    if (!estouros || !MotorVivo()) m_Rajada.restante = 0;
    if (m_Rajada.restante == 0 || Time::now() < m_Rajada.proximo) return;
    // A refused pop stays in the queue and is tried again on the next update.
    if (!Estourar({Sortear(m_Rajada.forca)}, m_Rajada.curta, k_TravaNoCorte)) return;
    --m_Rajada.restante;
    m_Rajada.proximo = Time::now() + Sortear(m_Rajada.intervalo);
}

// Returns true only if a clip was started, and only then restarts the lock that spaces the pops.
bool CorteDeGiro::Estourar(Estouro estouro, bool curto, float travaDoCorte) {
    const bool peloModulo = m_Zevova && m_Escape;
    float trava = m_Rajada.trava;
    // Through the exhaust module a short pop obeys the caller's lock and a long one waits at least
    // 0.08 s; without the module the burst's own lock applies.
    if (peloModulo) trava = curto ? travaDoCorte : math::max(trava, k_TravaNoCorte);
    if (Time::now() - m_UltimoEstouro < trava) return false;

    ProcurarClipes();
    // Without short clips, or without the module, a short pop falls back to the long ones.
    curto = curto && peloModulo && !m_ClipesCurtos.empty();
    const std::vector<Asset<SoundClip>>& clipes = curto ? m_ClipesCurtos : m_ClipesDosEstouros;
    if (clipes.empty()) return false;
    const Asset<SoundClip>& clipe = clipes[Random::rangeInt(0, int(clipes.size()))];
    if (!clipe) return false;

    const float peloClipe = curto ? k_VolumeDoCurto : m_ClipesProprios ? k_FolgaDosPipocos : k_VolumeDoEstalo;
    const float volume = volumeDosEstouros * estouro.forca * peloClipe;
    const float tom = Random::range(0.88f, 1.12f);
    if (peloModulo) {
        // A force of 0.5 gives 0.9, and a Fogo of 50 halves that to 0.45 before the pop's own
        // share.
        const float fogo =
            math::lerp(0.7f, 1.1f, estouro.forca) * math::clamp01(m_Zevova->Fogo / 100.0f) * estouro.fogo;
        m_Escape->Estourar(clipe, volume, tom, fogo, !curto && m_ClipesProprios ? k_AtrasoDoFogo : 0, 1);
    } else {
        if (!m_FonteDosEstouros) CriarFonte();
        m_FonteDosEstouros->setPitch(tom);
        m_FonteDosEstouros->playOnce(clipe, volume);
    }
    m_UltimoEstouro = Time::now();
    return true;
}

void CorteDeGiro::ProcurarClipes() {
    // The flag is set before loading, so an empty result also counts and the folders are searched
    // only once.
    if (std::exchange(m_ProcurouClipes, true)) return;
    m_ClipesCurtos = Resources::loadAll<SoundClip>(k_PastaDosPipocosCurtos);
    m_ClipesDosEstouros = Resources::loadAll<SoundClip>(k_PastaDosPipocos);
    m_ClipesProprios = !m_ClipesDosEstouros.empty();
    // The clip engine's crackle clips stand in only when the folder of long pops is empty.
    if (m_ClipesProprios || !m_Som || !m_Som->Fnx()) return;
    if (const auto estalos = m_Som->Fnx()->getInChildren<clip_engine::ExhaustCrackle>(Inactive::Include))
        m_ClipesDosEstouros = estalos->clips;
}

void CorteDeGiro::CriarFonte() {
    const Ref<clip_engine::FnxEngineSound> fnx = m_Som->Fnx();
    // The source hangs from the exhaust tip if there is one, then from the clip engine, then from
    // this component's own object.
    const Ref<Transform> pai = ponteira ? ponteira : fnx ? fnx->transform() : transform();
    m_FonteDosEstouros = SceneObject::create("Estouros do Corte", pai.get())->add<SoundSource>();
    SoarComoOMotor(*m_FonteDosEstouros, fnx);
    m_FonteDosEstouros->setMinDistance(math::max(m_FonteDosEstouros->minDistance(), 1));
    m_FonteDosEstouros->setDopplerLevel(0);
}

} // namespace KelsaBikeIntegration
