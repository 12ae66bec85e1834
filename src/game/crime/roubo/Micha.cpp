/*
 * Runs an attempt as steps of the mission's state machine. IniciarMicha tries to start a walk and,
 * if none can start, goes straight to ComecarMicha, which enters Fase::Micha and creates the
 * challenge. Clicar feeds taps to it until the sixth hit starts the turning animation, whose
 * callback, AoGirarOT, moves on to Fase::Montar; DesistirDoT and ErrouTres leave through Falhar
 * instead. m_IndoAMicha and m_Girando guard the two waits, for the walk and for the turn. The
 * geometry methods supply the ignition's point and axis and the place to stand.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/crime/roubo/DesafioDaMicha.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"

// Forcing a parked bike's ignition with the T: the checks before, the walk to a place beside the ignition, the
// challenge's taps, giving up, the jammed lock and the lock that gives way.

namespace KelsaXJ6 {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::JogadorAtivo;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::VeiculoDaGaragem;
using ZavivuvAzuv::Captura;
using ZavivuvAzuv::CoordenadorDaPolicia;

namespace {

constexpr float k_PertoDaMoto = 3.2f;

/// Where the ignition lies from the middle of the hand targets, by the bike's display base: right, up, forward.
Vec3 DeslocamentoDaIgnicao(std::string_view base) {
    if (base == "XRE") return {-0.02f, -0.12f, 0.16f};
    if (base == "R1250") return {0, -0.10f, 0.17f};
    if (base == "Tiger") return {0, -0.11f, 0.07f};
    return {0, -0.10f, 0.12f};
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vec3 Normalizado(Vec3 v) {
    return v.length() < 0.00001f ? Vec3::zero() : v.normalized();
}

// Inactive objects are searched too, so the source is found on a bike or model that is switched
// off.
Ref<LqmBikeDriveSource> PonteDe(const Ref<SceneObject>& moto) {
    return moto ? moto->getInChildren<LqmBikeDriveSource>(Inactive::Include) : nullptr;
}

// Empty when there is no bike or no record on it; MioloDoPointT takes that as having no model to
// look in.
std::string IdDe(const Ref<SceneObject>& moto) {
    const Ref<VeiculoDaGaragem> registro = moto ? moto->get<VeiculoDaGaragem>() : nullptr;
    return registro ? registro->Id() : std::string();
}

bool DoCorpo(const Collider& colisor, const Transform* corpo) {
    return corpo && colisor.transform()->isChildOf(corpo);
}

// Shared scratch for LugarParaOT's queries, overwritten at each candidate spot, so nothing may
// hold on to an entry after the next query.
Static<std::array<RayHit, 16>> s_Chao;
Static<std::array<Ref<Collider>, 16>> s_NoCaminho;

} // namespace

// The first tests give up silently, as the action simply does not apply; the later ones tell the
// player what stands in the way.
void MissaoDaXJ6::IniciarMicha() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (m_IndoAMicha || Estado != Fase::Procurar || RegistroDaXJ6::Tem(m_ModeloAtual) || !m_Moto || !jogador) return;
    if (distance(jogador->transform()->position(), m_Moto->transform()->position()) > k_PertoDaMoto) return;
    if (!EstaAPe(jogador)) return;
    if (KelsaMissaoMotoca::RegistroDaMissao::EmAndamento())
        return Aviso("TERMINE A MISSÃO DO MOTOCA ANTES DE ROUBAR MOTOS.");
    if (RegistroDaXJ6::Michas() == 0) return Aviso("COMPRE UM T COM VOZOZU ROVO NA FAVELA.");
    if (CoordenadorDaPolicia::Perseguindo() || Captura::Prendendo())
        return Aviso("DESPISTE A POLÍCIA ANTES DE TENTAR.");
    if (!PoliciaPronta()) return Aviso("A POLÍCIA PRECISA ESTAR ATIVA PARA A MISSÃO.");
    if (!IrAteAIgnicao()) ComecarMicha();
}

// True means the walk has begun and the challenge must wait for its end. On false the control lock
// taken here has been released again, and IniciarMicha starts the challenge where the player
// stands.
bool MissaoDaXJ6::IrAteAIgnicao() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador || !m_Moto) return false;
    m_Ignicao = PontoDaIgnicao(m_Moto);
    const Ref<Transform> moto = m_Moto->transform();
    const Vec3 direita = Normalizado(moto->right().flat());
    const Vec3 aqui = jogador->transform()->position();
    // The player works from the side he is already on: -1 is the bike's left, 1 its right, and
    // standing exactly in line counts as right.
    const int lado = dot(direita, aqui - moto->position()) < 0 ? -1 : 1;
    m_LugarDoCorpo = LugarParaOT(jogador, lado, m_Ignicao, EixoDoMiolo(m_Moto));
    m_ConferirParadoEm = 0;
    const Vec3 paraAIgnicao = (m_Ignicao - m_LugarDoCorpo).flat();
    // Within 0.1 of the ignition on the flat there is no dependable direction to face, so he keeps
    // his present rotation.
    const Quat giro =
        paraAIgnicao.lengthSquared() > 0.01f ? Quat::look(paraAIgnicao, Vec3::up()) : jogador->transform()->rotation();
    Fechar();
    Travar(false);
    if (!m_PontoMecanico || !IniciarCaminhada(m_LugarDoCorpo, giro)) {
        Destravar();
        return false;
    }
    m_IndoAMicha = true;
    AnimacaoDoT::Garantir()->Carregar(jogador);
    return true;
}

// Tries a grid of 7 by 7 spots beside the ignition, up to 0.30 further out (t) and 0.30 further
// back (n), and keeps the cheapest one that has ground under it and room for the player's capsule.
Vec3 MissaoDaXJ6::LugarParaOT(Ref<SceneObject> jogador, int lado, Vec3 ignicao, Vec3 eixo) const {
    const Ref<Transform> moto = m_Moto ? m_Moto->transform() : nullptr;
    const Vec3 aqui = jogador ? jogador->transform()->position() : Vec3::zero();
    if (!moto) return aqui;
    const Ref<Transform> corpo = jogador ? jogador->transform() : nullptr;
    // Worked out in the bike's own space, so the offsets follow its heading and lean.
    const Vec3 i = moto->inverseTransformPoint(ignicao);
    // Height of the capsule's upper sphere centre above the feet: a body 1.70 tall gives 1.70 -
    // 0.24 = 1.46, the same as the default. The floor of 0.68 keeps it at 0.44 or more, above the
    // lower centre at 0.34.
    float h = 1.46f;
    if (const Ref<CapsuleCollider> capsula = jogador ? jogador->getInChildren<CapsuleCollider>() : nullptr)
        h = std::max(capsula->height() * std::abs(capsula->transform()->worldScale().y), 0.68f) - 0.24f;
    const auto candidato = [&](float t, float n) {
        float x = i.x + (t + 0.42f) * float(lado);
        // Keeps him clear of the bike's middle line when the ignition sits off centre: with i.x =
        // -0.10 on the right side and t = 0, x would be 0.32 and is pushed out to 0.38.
        if (float(lado) * x < t + 0.38f) x = (t + 0.38f) * float(lado);
        return moto->transformPoint({x, 0, i.z - 0.3f - n});
    };
    // The answer if no spot passes: the nearest one, at the player's present height and without
    // any ground or room check.
    Vec3 melhor = candidato(0, 0);
    melhor.y = aqui.y;
    float custoMelhor = std::numeric_limits<float>::max();
    std::array<RayHit, 16>& toques = *s_Chao;
    std::array<Ref<Collider>, 16>& noCaminho = *s_NoCaminho;
    for (float t = 0; t <= 0.301f; t += 0.05f) {
        for (float n = 0; n <= 0.301f; n += 0.05f) {
            const float custo = t + 0.7f * n;
            // Stepping back is cheaper than stepping out, 0.035 against 0.05 a step. A spot that
            // cannot beat the best is dropped before its physics queries, and the first of equals
            // stays.
            if (!(custo < custoMelhor)) continue;
            const Vec3 p = candidato(t, n);
            const int k = Physics::raycastAll(p + Vec3::up() * 1.2f, Vec3::down(), toques, 3, Physics::kDefaultMask,
                                              Triggers::Ignore);
            std::optional<float> chao;
            for (int j = 0; j < k; ++j) {
                const RayHit& toque = toques[size_t(j)];
                // Ground must be fixed and no steeper than about 45 degrees, so a vehicle's roof
                // or a wall's face never counts as floor.
                if (!toque.collider || toque.normal.y < 0.7f || toque.body) continue;
                if (DoCorpo(*toque.collider, corpo.get()) || DoCorpo(*toque.collider, moto.get())) continue;
                // The highest surface wins, as hits are not assumed to come in order.
                if (!chao || toque.point.y > *chao) chao = toque.point.y;
            }
            if (!chao) continue;
            const Vec3 pe{p.x, *chao, p.z};
            // The lower sphere's bottom is 0.34 - 0.24 = 0.10 above the ground, so the floor
            // itself does not read as an obstacle.
            const Probe capsula = Probe::capsule(pe + Vec3::up() * 0.34f, pe + Vec3::up() * h, 0.24f);
            const int m = Physics::overlap(capsula, noCaminho, Physics::kDefaultMask, Triggers::Ignore);
            bool livre = true;
            for (int j = 0; j < m && livre; ++j) {
                const Ref<Collider>& outro = noCaminho[size_t(j)];
                // The player and the bike do not block the spot: he is about to leave where he
                // stands, and he has to be close to the bike.
                livre = !outro || DoCorpo(*outro, corpo.get()) || DoCorpo(*outro, moto.get());
            }
            if (!livre) continue;
            custoMelhor = custo;
            melhor = pe;
        }
    }
    return melhor;
}

// Tries three sources from best to roughest: the model's PointT marker, the middle of the two hand
// targets with an offset for the model, and a fixed point above and ahead of the bike's origin.
Vec3 MissaoDaXJ6::PontoDaIgnicao(Ref<SceneObject> moto) const {
    if (!moto) return Vec3::zero();
    Vec3 ponto, eixo;
    if (MioloDoPointT(moto, ponto, eixo)) return ponto;
    const Ref<Transform> lugar = moto->transform();
    const Ref<LqmBikeDriveSource> ponte = PonteDe(moto);
    if (ponte && ponte->AlvoDaMaoEsquerda() && ponte->AlvoDaMaoDireita()) {
        const Vec3 meio = (ponte->AlvoDaMaoEsquerda()->position() + ponte->AlvoDaMaoDireita()->position()) / 2;
        const Vec3 d = DeslocamentoDaIgnicao(RegistroDaXJ6::Base(IdDe(moto)));
        return meio + lugar->right() * d.x + lugar->up() * d.y + lugar->forward() * d.z;
    }
    return lugar->position() + lugar->up() + lugar->forward() * 0.45f;
}

Vec3 MissaoDaXJ6::EixoDoMiolo(Ref<SceneObject> moto) const {
    if (!moto) return Vec3::up();
    Vec3 ponto, eixo;
    if (MioloDoPointT(moto, ponto, eixo)) return eixo;
    const Ref<Transform> lugar = moto->transform();
    // Without a marker the axis leans 22 degrees back from the bike's up: 0.927 and 0.375 are that
    // angle's cosine and sine.
    return Normalizado(lugar->up() * 0.927f - lugar->forward() * 0.375f);
}

// Depth first: each child is compared before its own children, and the first match wins. The
// root's own name is not tested.
Ref<Transform> MissaoDaXJ6::AcharFilho(Ref<Transform> raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    for (int i = 0; i < raiz->childCount(); ++i) {
        const Ref<Transform> filho = raiz->child(i);
        if (filho->name() == nome) return filho;
        if (const Ref<Transform> achado = AcharFilho(filho, nome)) return achado;
    }
    return nullptr;
}

// The handlebar is taken to be the parent of the right hand target. The bike's root comes back
// when there is none, and MioloDoPointT compares against the root to notice that case.
Ref<Transform> MissaoDaXJ6::GuidaoDe(Ref<SceneObject> moto) const {
    if (!moto) return nullptr;
    const Ref<LqmBikeDriveSource> ponte = PonteDe(moto);
    if (ponte && ponte->AlvoDaMaoDireita() && ponte->AlvoDaMaoDireita()->parent())
        return ponte->AlvoDaMaoDireita()->parent();
    return moto->transform();
}

// Reads the marker from the catalogue's model and carries it over to the live bike. The two
// outputs are written only on success, so callers must not use them after false.
bool MissaoDaXJ6::MioloDoPointT(Ref<SceneObject> moto, Vec3& ponto, Vec3& eixo) const {
    const std::string id = IdDe(moto);
    if (id.empty()) return false;
    const Ref<SceneObject> modelo = CatalogoDeVeiculos::CarregarModelo(id);
    if (!modelo) return false;
    const Ref<Transform> marca = AcharFilho(modelo->transform(), "PointT");
    if (!marca) return false;
    const Ref<Transform> raizDoModelo = modelo->transform();
    const Ref<Transform> guidao = GuidaoDe(moto);
    Ref<Transform> guidaoDoModelo = GuidaoDe(modelo);
    // A template's drive source has not found its hand targets: its handlebar is the live one's namesake.
    if (guidaoDoModelo == raizDoModelo && guidao != moto->transform())
        if (const Ref<Transform> mesmo = AcharFilho(raizDoModelo, guidao->name())) guidaoDoModelo = mesmo;
    Vec3 cima = marca->up();
    const Vec3 cimaDoModelo = raizDoModelo->up();
    // A marker with no usable up, or one within a degree of the model's own, carries no tilt worth
    // keeping, so the 22 degree lean is used instead.
    if (cima.length() < 1e-15f || cimaDoModelo.length() < 1e-15f || angle(cima, cimaDoModelo) <= 1)
        cima = Quat::angleAxis(-22, raizDoModelo->right()) * cimaDoModelo;
    // Carried from the model's handlebar into the live one's, so that a turned handlebar turns them too.
    ponto = guidao->transformPoint(guidaoDoModelo->inverseTransformPoint(marca->position()));
    eixo = Normalizado(guidao->transformDirection(guidaoDoModelo->inverseTransformDirection(cima)));
    return true;
}

// Time may have passed since IniciarMicha's checks, so the essentials are tested again, and a
// failure puts the T away, stops the pose and releases the controls. The challenge is made
// untimed: only misses can jam it.
void MissaoDaXJ6::ComecarMicha() {
    m_IndoAMicha = false;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (Estado != Fase::Procurar || !m_Moto || RegistroDaXJ6::Michas() == 0 || !jogador) {
        if (const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia()) t->Guardar();
        if (m_Pose) m_Pose->Parar();
        Destravar();
        return;
    }
    Estado = Fase::Micha;
    // The game's own millisecond clock: the same go in a replayed run.
    m_Desafio = std::make_shared<DesafioDaMicha>(int(Time::unscaledNowPrecise() * 1000), false);
    Travar(false);
    m_Girando = false;
    m_PoliciaVeio = false;
    // Measured afresh, because the bike or its handlebar may have moved since the walk was
    // planned.
    m_Ignicao = PontoDaIgnicao(m_Moto);
    AnimacaoDoT::Garantir()->Encaixar(jogador, GuidaoDe(m_Moto), m_Ignicao, EixoDoMiolo(m_Moto),
                                      m_Moto->transform()->forward(), m_LugarDoCorpo);
    if (!m_Roda) m_Roda = RodaDoT::Criar();
    if (m_Roda) m_Roda->Mostrar(Callback<>(this, &MissaoDaXJ6::Clicar), Callback<>(this, &MissaoDaXJ6::DesistirDoT));
    FecharClose();
    m_Close = CloseDoT::Ligar(jogador->transform());
    m_Rotulo.clear();
    m_Contexto = nullptr;
}

// Passes a tap to the challenge and shows its result. A third miss gets only its feedback here;
// the failure itself is carried out by ErrouTres.
void MissaoDaXJ6::Clicar() {
    if (Estado != Fase::Micha || m_Girando || Captura::Prendendo() || KelsaControles::Pausa::Pausado()) return;
    if (Time::scale() <= 0 || !m_Desafio) return;
    const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia();
    // Tested before the challenge sees the tap, so one made while the T is not ready costs no miss
    // and starts no tap lock.
    if (!t || !t->Pronto()) return;
    const DesafioDaMicha::Toque toque = m_Desafio->Clicar();
    if (toque == DesafioDaMicha::Toque::Nada) return;
    const bool certo = toque == DesafioDaMicha::Toque::Acerto;
    t->Bater(certo);
    if (m_Roda) m_Roda->Resposta(certo, m_Desafio->Erros());
    if (m_Sons) m_Sons->Clique(certo);
    if (!m_Desafio->Abriu()) return;
    // From here until AoGirarOT, further taps and giving up are refused, as the lock is already
    // won.
    m_Girando = true;
    if (m_Roda) m_Roda->Concluir();
    // The turn ends later, when the mission may be gone, hence the test inside the callback.
    t->Girar([missao = Ref<MissaoDaXJ6>(this)] {
        if (missao) missao->AoGirarOT();
    });
}

// The T is not used up by a jammed lock; in these methods only AoGirarOT consumes one.
void MissaoDaXJ6::ErrouTres() {
    const bool chamou = AcionarPolicia(false);
    if (m_Moto) AlarmeDaMoto::Disparar(m_Moto, "tres batidas erradas no miolo");
    Log::info("[XJ6] T: tres erros -> polícia {}; o T fica com ele ({}).",
              chamou ? "chamada" : "NÃO chamada (indisponível)", RegistroDaXJ6::Michas());
    Falhar("O MIOLO TRAVOU: TRÊS BATIDAS ERRADAS. A POLÍCIA FOI CHAMADA! O T CONTINUA COM VOCÊ.", true);
}

void MissaoDaXJ6::DesistirDoT() {
    if (Estado != Fase::Micha || m_Girando) return;
    // Leaving before any miss costs nothing; after one or two, the police and the alarm are set
    // off as for a jammed lock.
    if (!m_Desafio || m_Desafio->Erros() == 0) return Falhar("VOCÊ DESISTIU. O T CONTINUA COM VOCÊ.", true);
    AcionarPolicia(false);
    if (m_Moto) AlarmeDaMoto::Disparar(m_Moto, "desistiu depois de batida errada");
    Falhar("VOCÊ DESISTIU, MAS AS BATIDAS ERRADAS CHAMARAM A POLÍCIA. O T CONTINUA COM VOCÊ.", true);
}

void MissaoDaXJ6::AoGirarOT() {
    // Cleared before the state test, so an attempt that ended during the turn does not leave the
    // next one deaf to taps.
    m_Girando = false;
    if (Estado != Fase::Micha || !m_Moto) return;
    RegistroDaXJ6::ConsumirMicha();
    // Makes Travada answer false for this bike, unless it is being dismantled, so that it can be
    // mounted.
    if (m_Trava) m_Trava->Liberada = true;
    Estado = Fase::Montar;
    m_LiberadaEm = Time::now();
    m_MontouEm = -1;
    m_PoliciaVeio = false;
    m_PediuPartida = false;
    FecharClose();
    Destravar();
    Aviso("IGNIÇÃO ESTOURADA! SUBA E FUJA.", true);
    startRoutine(MontarSozinho());
}

void MissaoDaXJ6::FecharClose() {
    // The member is emptied before the camera is switched off, so a repeated call finds nothing to
    // do.
    if (const Ref<CloseDoT> close = std::exchange(m_Close, nullptr)) close->Desligar();
}

} // namespace KelsaXJ6
