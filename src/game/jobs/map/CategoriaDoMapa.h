#pragma once

namespace KelsaMapa {

/// What an icon on the map stands for. Each band of twenty numbers is a section of the icon catalogue.
enum class CategoriaDoMapa {
    Vadarez = 0,
    Dinamometro,
    Garagem,
    Delegacia,
    PatioDaPolicia,
    Autoescola,
    Cavalo,
    Banco,
    MercadoNegro,
    Desmanche,
    Casa,
    CasaAVenda,
    GuardaRoupa,

    TrabalhoFrutas = 20,
    TrabalhoLenhador,
    TrabalhoEletricista,
    TrabalhoEncomendas,
    RestauranteDelivery,
    Transportadora,
    TrabalhoLavaRapido,

    Entrega = 40,
    Coleta,
    VoltarABase,
    Poste,
    DepositoDeLenha,
    PontoDaAula,
    DestinoMarcado,

    MinhaMoto = 60,
    MeuCarro,
    VeiculoDoTrabalho,

    ViaturaPerseguindo = 80,
    HelicopteroDaPolicia,
    Blitz,

    Personalizado1 = 100,
    Personalizado2,
    Personalizado3,
};

} // namespace KelsaMapa
