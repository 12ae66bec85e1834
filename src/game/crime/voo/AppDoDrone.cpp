/*
 * Puts the drone app on the in-game phone, shows whether the player has a drone and which keys he
 * has found, and starts a flight. Registrar hooks it to the start of the game; from then on every
 * scene load calls Instalar, which builds the page and registers it with the phone. AoAbrir and
 * Redesenhar copy the state from RegistroDoDrone and ControleDoDrone onto the page, which keeps no
 * progress of its own. Voar closes the phone and leaves the launch to GerenteDoDrone.
 */
#include "game/crime/AppDoDrone.h"

#include "engine/ui/Sprite.h"
#include "game/boot/sound/Som.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/AppParceiro.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaDrone {
namespace {

using namespace KelsaCelular::PecasDoMolejo;
using enum TextAlign;
using KelsaCelular::Celular;

// One pin per key: pin i shows the key with index i in the register.
constexpr int k_Pinos = 5;

// A quadcopter from above: four rotor rings on an X of arms round an orange body, on a dusk-blue tile.
std::optional<Color> Quadricoptero(Vec2 p) {
    // Gives the colour of one point of the icon, or nothing where the drone does not cover it. The
    // first match wins, so the order of the tests is the order of the layers, topmost first.
    const Vec2 c(60, 58);
    const Vec2 d = p - c;
    for (const Vec2 canto : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        // The rotor at the lower right has its centre at (87, 85): that point is the dark hub,
        // (97, 85) at r = 10 is the tinted disc and (102, 85) at r = 15 is the white ring.
        const float r = distance(p, c + canto * 27.0f);
        if (r < 4) return Color::hex(0x1C1307);
        if (r > 13 && r < 17.5f) return Color::white();
        if (r <= 13) return Color(1, 1, 1, 1) * 0.35f + Color::hex(0x1B2A3A) * 0.65f;
    }
    // Distance to the nearer diagonal; 0.7071 is one over the square root of 2. The arms are
    // tested before the body, so they show across it: an offset of (5, 5) is arm, (8, 0) is
    // orange.
    const float braco = std::min(std::abs(d.x - d.y), std::abs(d.x + d.y)) * 0.7071f;
    if (braco < 3.2f && std::max(std::abs(d.x), std::abs(d.y)) < 27) return Color::hex(0xDCD6CF);
    if (std::abs(d.x) < 11 && std::abs(d.y) < 8) return Laranja;
    if (std::abs(d.x) < 4 && d.y < -8 && d.y > -12) return Color::hex(0x1C1307);
    return std::nullopt;
}

std::string Contagem(int pegas) {
    return std::to_string(pegas) + " / " + std::to_string(RegistroDoDrone::TotalDeChaves);
}

} // namespace

void AppDoDrone::Registrar() {
    Resources::define<Sprite>(std::string(Icone), [] {
        return KelsaCelular::Pintura::IconeDeApp("app_drone (desenhado)", "Drone icone", Color::hex(0x3E6E9A),
                                                 Color::hex(0x0E1A26), Quadricoptero);
    });
    // Reiniciar takes off any listener left over before scenes load; AoCarregar puts it on once
    // the first scene is up.
    Startup::add(StartupStage::Earliest, Reiniciar);
    Startup::add(StartupStage::AfterFirstScene, AoCarregar);
}

void AppDoDrone::Reiniciar() {
    Scenes::loaded.remove(AoCarregarCena);
}

void AppDoDrone::AoCarregar() {
    // Removing before adding keeps a single listener however often this runs. The direct call to
    // Instalar covers the scene that is already loaded.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppDoDrone::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

void AppDoDrone::Instalar() {
    const Ref<Celular> celular = CelularSem<AppDoDrone>();
    // No phone to fill, or one switched off: nothing is built, and the next scene load tries
    // again.
    if (!celular || !celular->enabled()) return;
    KelsaCelular::AppParceiro::Instalar(); // Its icon comes first.
    const Ref<AppDoDrone> app = NovoApp<AppDoDrone>(*celular, "App Drone", NomeDoApp, CorDoFundo);
    // The page is built before it is registered, so the phone never gets an empty one.
    app->Montar(celular);
    // A negative result means no place among the apps, and so no icon to dress.
    if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
        VestirOIcone(celular->AreaDosApps(), NomeDoApp, Resources::load<Sprite>(Icone));
}

void AppDoDrone::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 14, k_Dentro, 50, NomeDoApp, 44, CorDoTexto, Left);
    Texto(m_Fonte, "Sub", this, k_Margem, 64, k_Dentro, 30, "Ache as 5 chaves espalhadas pela cidade.", 20, CorFraca,
          Left);
    const Ref<Picture> cartao = Imagem("Cartao", this, k_Margem, 104, k_Dentro, 128, CorDoCartao, 18);
    Texto(m_Fonte, "Rotulo", cartao, 20, 12, 432, 24, "SEU DRONE", 17, CorFraca, Left);
    // The dashes here and the count below are placeholders until Redesenhar first writes over
    // them.
    m_Situacao = Encolher(Texto(m_Fonte, "Situacao", cartao, 20, 36, 432, 40, "-", 30, CorDoTexto, Left), 20);
    m_Detalhe = Quebrar(Texto(m_Fonte, "Detalhe", cartao, 20, 78, 432, 40, "-", 18, Laranja, TopLeft));
    const Ref<Picture> chaves = Imagem("Chaves", this, k_Margem, 248, k_Dentro, 128, CorDoCartao, 18);
    Texto(m_Fonte, "Rotulo", chaves, 20, 12, 200, 24, "CHAVES", 17, CorFraca, Left);
    m_Contagem = Texto(m_Fonte, "Contagem", chaves, 252, 12, 200, 24, "0 / 5", 17, CorFraca, Right);
    // 368 / 4 = 92, so the pins start at 20, 112, 204, 296 and 388. The last, 64 wide, ends at
    // 452, level with the right edge of the texts above.
    const float passo = 368.0f / (k_Pinos - 1);
    for (int i = 0; i < k_Pinos; ++i) {
        const std::string numero = std::to_string(i + 1);
        m_Pinos[static_cast<std::size_t>(i)] =
            Imagem("Chave " + numero, chaves, 20 + passo * float(i), 46, 64, 64, CorApagada, 16);
        Texto(m_Fonte, "Numero", m_Pinos[static_cast<std::size_t>(i)], 0, 0, 64, 64, numero, 28, CorDoTexto, Center);
    }
    m_FundoVoar = Imagem("Voar", this, k_Margem, 396, k_Dentro, 84, Laranja, 18);
    m_RotuloVoar = Texto(m_Fonte, "Rotulo", m_FundoVoar, 0, 0, k_Dentro, 84, "VOAR", 34, CorNoLaranja, Center);
    m_Voar = Botao(m_FundoVoar, {this, &AppDoDrone::Voar});
    m_Aviso = Quebrar(Texto(m_Fonte, "Aviso", this, k_Margem, 488, k_Dentro, 34, "", 19, Vermelho, Center));
    Quebrar(
        Texto(m_Fonte, "Dicas", this, k_Margem, 532, k_Dentro, 120,
              "Analógico: frente, trás e girar\nACELERAR sobe · FREAR desce\nEncostou em algo, quebrou: perde o drone",
              18, CorFraca, TopLeft));
}

bool AppDoDrone::TemAviso() {
    return RegistroDoDrone::Novo();
}

void AppDoDrone::AoAbrir() {
    RegistroDoDrone::MarcarVisto();
    // Wipes the refusal left from the last visit, whose reason may no longer hold.
    Escrever(m_Aviso, "");
    Redesenhar();
}

void AppDoDrone::Redesenhar() {
    const bool tem = RegistroDoDrone::Tem();
    const bool voando = static_cast<bool>(ControleDoDrone::Atual());
    // A flight is tested first, so it shows as flying whatever the register says of the drone.
    Escrever(m_Situacao, voando ? "Voando agora" : tem ? "Na mochila, pronto para voar" : "Sem drone");
    Escrever(m_Detalhe, tem ? "Toque em VOAR. Só funciona a pé, fora do veículo."
                            : "Compre no Mercado Negro (VozozuRovo) ou assista um anúncio lá para ganhar um.");
    // The count is only rewritten when it changes, so a tick costs nothing.
    Escrever(m_Contagem, RegistroDoDrone::MissaoConcluida() ? DesbloqueioDaAfricana::NomeDaMoto() + " DESBLOQUEADA!"
                                                            : Contagem(RegistroDoDrone::ChavesPegas()));
    for (int i = 0; i < k_Pinos; ++i)
        Cor(m_Pinos[static_cast<std::size_t>(i)], RegistroDoDrone::Pegou(i) ? Laranja : CorApagada);
    // The button works only with a drone that is not already in the air; its background, label and
    // response to touch all follow this one value.
    const bool vivo = tem && !voando;
    Cor(m_FundoVoar, vivo ? Laranja : CorApagada);
    Interativo(m_Voar, vivo);
    Cor(m_RotuloVoar, vivo ? CorNoLaranja : CorFraca);
}

void AppDoDrone::Voar() {
    // Asked again at the tap, since what allowed a flight may have changed since the page was
    // drawn. A reason with text is shown, with the error sound, and the phone stays open.
    const std::optional<std::string> motivo = ControleDoDrone::PorQueNaoVoa();
    if (motivo && !motivo->empty()) {
        Escrever(m_Aviso, *motivo);
        KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
        return;
    }
    // Closing comes first: the manager's routine waits for the phone to be off before it starts
    // the flight.
    FecharOCelular();
    GerenteDoDrone::VoarDepoisDoCelular();
}

} // namespace KelsaDrone
