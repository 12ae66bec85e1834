#include "game/ads/TextosDasNotificacoes.h"

#include "engine/platform/Settings.h"

// Nothing in this file is translated: it holds all three languages itself.

namespace KelsaNotificacoes {
namespace {

constexpr const char* k_ChaveDoIdioma = "KelsaIdioma.lingua";

constexpr Novidade k_Novidades[] = {
    {"A oficina está aberta", "Roda nova, suspensão baixa e som no porta-malas. Que tal um carro só seu?"},
    {"Sua moto sente sua falta", "Dá um grau na Vevir e mostra pra rua quem manda."},
    {"Tem entrega esperando", "O celular do jogo está tocando: cliente esperando o pedido. Bora?"},
    {"A polícia está de olho", "As viaturas estão rondando o bairro. Consegue fugir de grau?"},
    {"O lenhador precisa de ajuda", "Machado na mão, carretinha no engate: lenha vale dinheiro."},
    {"Faltou luz no bairro", "O eletricista está sendo chamado. Sobe na escada e resolve."},
    {"Frutas no ponto", "O pomar está carregado. Caixa cheia, bolso cheio."},
    {"Vaga na garagem", "Tem carro e moto novos pra comprar ou alugar. Vai deixar passar?"},
    {"Dinheiro parado?", "Assista um anúncio no menu e leve R$ 1.000 na hora."},
    {"Novidades no mapa", "Coisas novas acontecendo pelas ruas. Volta pra ver."},
};

constexpr Novidade k_NovidadesEs[] = {
    {"El taller está abierto", "Llanta nueva, suspensión baja y sonido en la cajuela. ¿Qué tal un auto solo tuyo?"},
    {"Tu moto te extraña", "Haz un wheelie con la Vevir y muéstrale a la calle quién manda."},
    {"Hay una entrega esperando", "El celular del juego está sonando: cliente esperando el pedido. ¿Vamos?"},
    {"La policía te está vigilando", "Las patrullas están rondando el barrio. ¿Puedes escapar haciendo wheelie?"},
    {"El leñador necesita ayuda", "Hacha en mano, remolque enganchado: la leña vale dinero."},
    {"Se fue la luz en el barrio", "Están llamando al electricista. Sube la escalera y resuélvelo."},
    {"Frutas en el punto", "El huerto está cargado. Caja llena, bolsillo lleno."},
    {"Lugar en la cochera", "Hay autos y motos nuevos para comprar o alquilar. ¿Vas a dejarlos pasar?"},
    {"¿Dinero parado?", "Mira un anuncio en el menú y llévate $ 1.000 al instante."},
    {"Novedades en el mapa", "Cosas nuevas pasando por las calles. Vuelve a ver."},
};

constexpr Novidade k_NovidadesEn[] = {
    {"The workshop is open", "New wheels, lowered suspension and sound in the trunk. How about a car of your own?"},
    {"Your bike misses you", "Pull a wheelie on the Vevir and show the street who's boss."},
    {"A delivery is waiting", "The in-game phone is ringing: a customer is waiting for the order. Let's go?"},
    {"The police are watching", "Patrol cars are roaming the neighborhood. Can you escape on one wheel?"},
    {"The lumberjack needs help", "Axe in hand, trailer hitched: firewood pays."},
    {"Power's out in the neighborhood", "The electrician is being called. Climb the ladder and fix it."},
    {"Fruit at the pickup point", "The orchard is loaded. Full box, full pocket."},
    {"Room in the garage", "New cars and bikes to buy or rent. Going to let them slip?"},
    {"Money sitting idle?", "Watch an ad in the menu and take $1,000 right away."},
    {"News on the map", "New things happening in the streets. Come back and see."},
};

constexpr TextosDasNotificacoes k_Textos[] = {
    {"R$ 1.000 liberados!", "Sua recompensa voltou. Assista o anúncio no menu e ganhe de novo.",
     "Recompensas e novidades do jogo", k_Novidades},
    {"¡$ 1.000 liberados!", "Tu recompensa volvió. Mira el anuncio en el menú y gana de nuevo.",
     "Recompensas y novedades del juego", k_NovidadesEs},
    {"$1,000 unlocked!", "Your reward is back. Watch the ad in the menu and earn again.", "Game rewards and news",
     k_NovidadesEn},
};

} // namespace

const TextosDasNotificacoes& TextosDasNotificacoes::NoIdiomaSalvo() {
    const int idioma = engine::Settings::getInt(k_ChaveDoIdioma);
    return k_Textos[idioma >= 0 && idioma < int(std::size(k_Textos)) ? idioma : 0];
}

} // namespace KelsaNotificacoes
