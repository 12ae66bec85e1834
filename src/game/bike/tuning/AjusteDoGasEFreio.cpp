/*
 * Holds the player's throttle and brake settings and shapes raw requests with them. The record is
 * read from JSON in the settings on first use and checked item by item against the catalogue.
 * Mudar, UsarPerfil and Importar change it and end in Mudou, which marks it unsaved, refreshes the
 * cached flags and exponents and raises AoMudar; Gravar writes it later. Each frame, MoldarGas and
 * MoldarFreio move a position owned by the caller along a linear ramp, then bend it by the cached
 * exponent and scale it by the maximum.
 */
#include "game/bike/tuning/AjusteDoGasEFreio.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/language/Idioma.h"

namespace KelsaBikeIntegration::GasEFreio {
namespace {

using enum ParteDoGasEFreio;

Static<ConfigDoGasEFreio> s_Config;
Static<bool> s_Carregado{false};
Static<bool> s_Sujo{false};
// These four are derived from s_Config by Recalcular, so that shaping need not work them out every
// frame.
Static<bool> s_MoldaOGas{false};
Static<bool> s_MoldaOFreio{false};
Static<float> s_ExpoenteDoGas{1.0f};
Static<float> s_ExpoenteDoFreio{1.0f};

const std::vector<ItemDoGasEFreio>& Todos() {
    static const std::vector<ItemDoGasEFreio> itens = CatalogoDoGasEFreio::Criar();
    return itens;
}

const std::array<std::vector<const ItemDoGasEFreio*>, 2>& PorParte() {
    static const std::array<std::vector<const ItemDoGasEFreio*>, 2> listas = [] {
        std::array<std::vector<const ItemDoGasEFreio*>, 2> l;
        // The enum value is the index: Gas 0, Freio 1.
        for (const ItemDoGasEFreio& item : Todos()) l[size_t(item.Parte)].push_back(&item);
        return l;
    }();
    return listas;
}

bool EhDoGas(ParteDoGasEFreio parte) {
    return parte == Gas;
}

} // namespace

Static<Event<>> AjusteDoGasEFreio::AoMudar;

// ---- Items and catalogue ----------------------------------------------------------------------------------------

float ItemDoGasEFreio::Limitar(float valor) const {
    // NaN would slip through the comparisons of a clamp, so it becomes the minimum, as do the
    // infinities.
    if (!std::isfinite(valor)) valor = Minimo;
    if (LigaDesliga()) valor = valor >= 0.5f ? 1.0f : 0.0f;
    // A preset may sit between steps ("ESPORTIVO" closes in 0.08 s): snapping it would rename the profile.
    for (int i = 0; i < CatalogoDoGasEFreio::PorParte && Campo; ++i) {
        // Only the fields of this item's part are filled in, and Ler then picks the one to
        // compare.
        ConfigDoGasEFreio perfil;
        CatalogoDoGasEFreio::Aplicar(perfil, Parte, i);
        // Returns the preset's own number, not the near one. On the 0.05 grid, 0.08 would
        // otherwise round to 0.10.
        if (CatalogoDoGasEFreio::Perto(Ler(perfil), valor)) return math::clamp(Ler(perfil), Minimo, Maximo);
    }
    // The grid starts at Minimo, not at 0: for a range from 30 in steps of 5, 72 gives 30 + 5 *
    // round(8.4) = 70.
    if (Passo > 0) valor = Minimo + Passo * math::round((valor - Minimo) / Passo);
    return math::clamp(valor, Minimo, Maximo);
}

std::string ItemDoGasEFreio::Formatar(float valor) const {
    switch (Jeito) {
    case JeitoDoItem::LigaDesliga: return valor >= 0.5f ? "LIGADO" : "DESLIGADO";
    case JeitoDoItem::Curva: return FormatarCurva(valor);
    case JeitoDoItem::Tempo: return FormatarTempo(valor);
    case JeitoDoItem::Porcento: return text::format("{0}%", math::roundToInt(valor));
    }
    return {};
}

std::string ItemDoGasEFreio::FormatarTempo(float segundos) {
    // Anything less would print as 0.00. The negated test also catches NaN.
    if (!(segundos >= 0.005f)) return "NA HORA";
    // Rounding once to whole hundredths keeps both halves consistent: 1.5 s gives 150, hence
    // "1.50", and 0.08 s gives 8, hence "0.08".
    const int centesimos = math::roundToInt(double(segundos) * 100.0);
    return KelsaIdioma::Idioma::Decimal(text::format("{0}.{1:00}", centesimos / 100, centesimos % 100)) + " s";
}

std::string ItemDoGasEFreio::FormatarCurva(float curva) {
    // The sign turns into a word: 60 reads "MACIA 60%", -25 reads "BRAVA 25%", and 0.4 rounds to
    // "LINEAR".
    const int n = math::roundToInt(curva);
    if (n == 0) return "LINEAR";
    return n > 0 ? text::format("MACIA {0}%", n) : text::format("BRAVA {0}%", -n);
}

std::vector<ItemDoGasEFreio> CatalogoDoGasEFreio::Criar() {
    using C = ConfigDoGasEFreio;
    using enum JeitoDoItem;
    // The values follow the member order of ItemDoGasEFreio: id, part, label, minimum, maximum,
    // step, format, field. Reordering those members would shift every row.
    return {
        ItemDoGasEFreio{"gas.abrir", Gas, "TEMPO PARA ABRIR", 0, 1.5f, 0.05f, Tempo, &C::GasAbrir},
        ItemDoGasEFreio{"gas.curva", Gas, "CURVA DO CABO", -100, 100, 5, Curva, &C::GasCurva},
        ItemDoGasEFreio{"gas.maximo", Gas, "ABERTURA MÁXIMA", 30, 100, 5, Porcento, &C::GasMaximo},
        ItemDoGasEFreio{"gas.fechar", Gas, "TEMPO PARA FECHAR", 0, 0.5f, 0.05f, Tempo, &C::GasFechar},
        ItemDoGasEFreio{"freio.apertar", Freio, "TEMPO PARA APERTAR", 0, 1.5f, 0.05f, Tempo, &C::FreioApertar},
        ItemDoGasEFreio{"freio.curva", Freio, "CURVA DO FREIO", -100, 100, 5, Curva, &C::FreioCurva},
        ItemDoGasEFreio{"freio.maximo", Freio, "FORÇA MÁXIMA", 30, 100, 5, Porcento, &C::FreioMaximo},
        ItemDoGasEFreio{"freio.soltar", Freio, "TEMPO PARA SOLTAR", 0, 0.5f, 0.05f, Tempo, &C::FreioSoltar},
        ItemDoGasEFreio{"freio.trava", Freio, "TRAVA A RODA", 0, 1, 1, JeitoDoItem::LigaDesliga, &C::FreioTrava},
    };
}

std::span<const char* const> CatalogoDoGasEFreio::Perfis(ParteDoGasEFreio parte) {
    // The position of a name here is the row number in k_Gas or k_Freio, so names and rows must
    // stay in step.
    return EhDoGas(parte) ? std::span<const char* const>(PerfisDoGas) : std::span<const char* const>(PerfisDoFreio);
}

// Writes the numbers only; the profile's name and the ORIGINAL flag are left to the caller. An
// index out of range changes nothing.
void CatalogoDoGasEFreio::Aplicar(ConfigDoGasEFreio& c, ParteDoGasEFreio parte, int indice) {
    if (indice < 0 || indice >= PorParte) return;
    if (EhDoGas(parte)) {
        const float* v = k_Gas[indice];
        c.GasAbrir = v[0], c.GasCurva = v[1], c.GasMaximo = v[2], c.GasFechar = v[3];
    } else {
        const float* v = k_Freio[indice];
        c.FreioApertar = v[0], c.FreioCurva = v[1], c.FreioMaximo = v[2], c.FreioSoltar = v[3], c.FreioTrava = v[4];
    }
}

int CatalogoDoGasEFreio::Casar(const ConfigDoGasEFreio& c, ParteDoGasEFreio parte) {
    // Row 0 is skipped because ORIGINAL is a flag and not a set of numbers: shaped values equal to
    // that row still give -1.
    for (int i = 1; i < PorParte; ++i) {
        if (EhDoGas(parte)) {
            const float* v = k_Gas[i];
            if (Perto(c.GasAbrir, v[0]) && Perto(c.GasCurva, v[1]) && Perto(c.GasMaximo, v[2]) &&
                Perto(c.GasFechar, v[3]))
                return i;
        } else {
            const float* v = k_Freio[i];
            if (Perto(c.FreioApertar, v[0]) && Perto(c.FreioCurva, v[1]) && Perto(c.FreioMaximo, v[2]) &&
                Perto(c.FreioSoltar, v[3]) && Perto(c.FreioTrava, v[4]))
                return i;
        }
    }
    return -1;
}

// ---- The service ------------------------------------------------------------------------------------------------

void AjusteDoGasEFreio::Carregar() {
    // Marked before the work, so loading runs once until Zerar, even when the stored text turns
    // out unreadable.
    if (std::exchange(*s_Carregado, true)) return;
    const std::string guardado = Settings::getString(k_Chave);
    *s_Config = {};
    if (!guardado.empty()) {
        if (const Status lido = json::read(guardado, *s_Config); !lido) {
            Log::warning("[GasEFreio] configuracao guardada estragada, usando o ORIGINAL: {}", lido.error());
            *s_Config = {};
        }
    }
    // Stored text can hold numbers outside the ranges, so it is checked before the exponents are
    // derived from it.
    Validar(s_Config);
    Recalcular();
}

void AjusteDoGasEFreio::Validar(ConfigDoGasEFreio& c) {
    for (const ItemDoGasEFreio& item : Todos()) item.Escrever(c, item.Limitar(item.Ler(c)));
    // The flag wins over the stored numbers: with GasOriginal set, a GasAbrir of 1.2 goes back to
    // 0.25. This comes after the item loop so that row 0 has the last word.
    if (c.GasOriginal) {
        CatalogoDoGasEFreio::Aplicar(c, Gas, 0);
        c.PerfilDoGas = CatalogoDoGasEFreio::Original;
    }
    if (c.FreioOriginal) {
        CatalogoDoGasEFreio::Aplicar(c, Freio, 0);
        c.PerfilDoFreio = CatalogoDoGasEFreio::Original;
    }
    if (c.PerfilDoGas.empty()) c.PerfilDoGas = CatalogoDoGasEFreio::Personalizado;
    if (c.PerfilDoFreio.empty()) c.PerfilDoFreio = CatalogoDoGasEFreio::Personalizado;
}

// Has to follow every change to s_Config, or shaping goes on with the old exponents.
void AjusteDoGasEFreio::Recalcular() {
    s_MoldaOGas = !s_Config.GasOriginal;
    s_MoldaOFreio = !s_Config.FreioOriginal;
    s_ExpoenteDoGas = Expoente(s_Config.GasCurva);
    s_ExpoenteDoFreio = Expoente(s_Config.FreioCurva);
}

void AjusteDoGasEFreio::Mudou() {
    s_Sujo = true;
    // Done before the event, so that listeners already read the new state.
    Recalcular();
    AoMudar.raise();
}

// Writing through this reference skips Mudou: nothing is marked unsaved, the exponents stay as
// they were and no event is raised.
ConfigDoGasEFreio& AjusteDoGasEFreio::Config() {
    Carregar();
    return s_Config;
}

bool AjusteDoGasEFreio::MoldaOGas() {
    if (!*s_Carregado) Carregar();
    return s_MoldaOGas;
}

bool AjusteDoGasEFreio::MoldaOFreio() {
    if (!*s_Carregado) Carregar();
    return s_MoldaOFreio;
}

std::span<const ItemDoGasEFreio> AjusteDoGasEFreio::Itens() {
    return Todos();
}

std::span<const ItemDoGasEFreio* const> AjusteDoGasEFreio::DaParte(ParteDoGasEFreio parte) {
    return PorParte()[EhDoGas(parte) ? 0 : 1];
}

float AjusteDoGasEFreio::Valor(const ItemDoGasEFreio* item) {
    if (!item || !item->Campo) return 0;
    return item->Ler(Config());
}

void AjusteDoGasEFreio::Mudar(const ItemDoGasEFreio* item, float valor) {
    if (!item || !item->Campo) return;
    ConfigDoGasEFreio& c = Config();
    const float v = item->Limitar(valor);
    const bool gas = EhDoGas(item->Parte);
    bool& original = gas ? c.GasOriginal : c.FreioOriginal;
    // An unchanged value is ignored only on a shaped part. On an ORIGINAL one, even setting 0.25
    // over 0.25 goes on, clears the flag and gives "PERSONALIZADO".
    if (!original && std::abs(item->Ler(c) - v) < 0.0001f) return;
    item->Escrever(c, v);
    // Matched after the write, so the name follows the numbers. From SUAVE, lowering GasMaximo to
    // 95 gives "PERSONALIZADO", and returning it to 100 gives "SUAVE" again.
    const int perfil = CatalogoDoGasEFreio::Casar(c, item->Parte);
    original = false;
    (gas ? c.PerfilDoGas : c.PerfilDoFreio) =
        perfil >= 1 ? CatalogoDoGasEFreio::Perfis(item->Parte)[size_t(perfil)] : CatalogoDoGasEFreio::Personalizado;
    Mudou();
}

void AjusteDoGasEFreio::UsarPerfil(ParteDoGasEFreio parte, int indice) {
    // Checked here too, as the index is used below to pick the name.
    if (indice < 0 || indice >= CatalogoDoGasEFreio::PorParte) return;
    ConfigDoGasEFreio& c = Config();
    CatalogoDoGasEFreio::Aplicar(c, parte, indice);
    const bool gas = EhDoGas(parte);
    (gas ? c.GasOriginal : c.FreioOriginal) = indice == 0;
    (gas ? c.PerfilDoGas : c.PerfilDoFreio) = CatalogoDoGasEFreio::Perfis(parte)[size_t(indice)];
    Mudou();
}

std::string AjusteDoGasEFreio::PerfilAtual(ParteDoGasEFreio parte) {
    const ConfigDoGasEFreio& c = Config();
    const std::string& nome = EhDoGas(parte) ? c.PerfilDoGas : c.PerfilDoFreio;
    return nome.empty() ? CatalogoDoGasEFreio::Personalizado : nome;
}

void AjusteDoGasEFreio::Gravar() {
    if (!*s_Carregado || !*s_Sujo) return;
    // The mark goes only once the store took the text, so that a failed write is retried at the next save point.
    guarded("[GasEFreio] gravar", [] {
        Settings::setString(k_Chave, json::write(*s_Config));
        if (Settings::save()) s_Sujo = false;
    });
}

std::string AjusteDoGasEFreio::Exportar() {
    return json::write(Config());
}

void AjusteDoGasEFreio::Importar(std::string_view texto) {
    if (texto.empty()) return;
    // Loads first, since a later first use would otherwise read the stored record over the
    // imported one.
    Carregar();
    // Read into a separate record, so that broken text leaves the one in use untouched.
    ConfigDoGasEFreio novo;
    if (const Status lido = json::read(texto, novo); !lido) {
        Log::warning("[GasEFreio] JSON estragado, nada mudou: {}", lido.error());
        return;
    }
    Validar(novo);
    *s_Config = std::move(novo);
    Mudou();
}

// ---- Shaping, every frame ---------------------------------------------------------------------------------------

float AjusteDoGasEFreio::Rampa(float atual, float alvo, float tempo, float dt) {
    // A time of zero means an instant jump, and must not reach the division.
    if (tempo <= 0.0001f) return alvo;
    // The time is for the full travel: at 0.5 s and a dt of 0.02 the step is 0.04, so half the
    // travel takes 0.25 s.
    const float passo = dt / tempo;
    // Lands exactly on the target instead of swinging around it.
    if (std::abs(alvo - atual) <= passo) return alvo;
    return atual + (alvo > atual ? passo : -passo);
}

// The caller keeps punho between frames. It is the linear position, so the returned throttle must
// not be fed back into it. The ORIGINAL flag is not looked at here; MoldaOGas() tells it.
float AjusteDoGasEFreio::MoldarGas(float& punho, float pedido, float dt) {
    if (!*s_Carregado) Carregar();
    const ConfigDoGasEFreio& c = s_Config;
    pedido = math::clamp(pedido, 0.0f, 1.0f);
    punho = Rampa(punho, pedido, pedido > punho ? c.GasAbrir : c.GasFechar, dt);
    // With curve 20 the exponent is 1.4, so a half-open grip gives about 0.38 of the maximum.
    return math::clamp(c.GasMaximo / 100, 0.0f, 1.0f) * std::pow(punho, *s_ExpoenteDoGas);
}

float AjusteDoGasEFreio::MoldarFreio(float& aperto, float toque, bool tecla, float dt, float velocidade, bool& trava) {
    if (!*s_Carregado) Carregar();
    const ConfigDoGasEFreio& c = s_Config;
    // A key has no travel, so it counts as a full press whatever the touch says.
    const float pedido = math::clamp(tecla ? 1.0f : toque, 0.0f, 1.0f);
    aperto = Rampa(aperto, pedido, pedido > aperto ? c.FreioApertar : c.FreioSoltar, dt);
    // Judged on the lever's linear position, before the curve, so a late curve does not delay the
    // lock.
    trava = aperto >= k_ApertoQueTrava && c.FreioTrava >= 0.5f && velocidade > 1.5f;
    const float maximo = math::clamp(c.FreioMaximo / 100, 0.0f, 1.0f);
    // The maximum fades in between speeds 0.5 and 1.5, leaving full force to hold a standing bike.
    // With a maximum of 65, speed 1 gives 1 + 0.5 * (0.65 - 1) = 0.825, and 1.5 or more gives
    // 0.65.
    const float s = math::clamp(velocidade - 0.5f, 0.0f, 1.0f);
    return (1 + s * (maximo - 1)) * std::pow(aperto, *s_ExpoenteDoFreio);
}

float AjusteDoGasEFreio::Expoente(float curva) {
    const float u = math::clamp(curva, -100.0f, 100.0f) / 100;
    // Both branches meet at 1 for a linear curve. 100 gives 3, which holds the middle back, and
    // -100 gives 1 / 2.5 = 0.4, which lifts it. The result is never 0, so TempoAte can divide by
    // it.
    return u >= 0 ? 1 + 2 * u : 1 / (1 - 1.5f * u);
}

// Works out in one step what Rampa reaches over many frames, so a curve can be sampled at any t.
// For the brake it takes the maximum as it stands at speed, without the fade near standstill.
float AjusteDoGasEFreio::NaLinhaDoTempo(ParteDoGasEFreio parte, float t, float soltou) {
    const ConfigDoGasEFreio& c = Config();
    const bool gas = EhDoGas(parte);
    const float abrir = gas ? c.GasAbrir : c.FreioApertar;
    const float fechar = gas ? c.GasFechar : c.FreioSoltar;
    const float maximo = gas ? c.GasMaximo : c.FreioMaximo;
    const float expoente = gas ? *s_ExpoenteDoGas : *s_ExpoenteDoFreio;
    const auto aberto = [abrir](float ate) { return abrir <= 0.0001f ? 1.0f : math::clamp(ate / abrir, 0.0f, 1.0f); };
    float posicao = aberto(t);
    // Closing starts from where the press had got to. With 0.5 s to open, a release at 0.25 s
    // starts at 0.5, and with 0.1 s to close it is shut 0.05 s later.
    if (t > soltou) posicao = fechar <= 0.0001f ? 0.0f : math::max(0.0f, aberto(soltou) - (t - soltou) / fechar);
    return math::clamp(maximo / 100, 0.0f, 1.0f) * std::pow(posicao, expoente);
}

float AjusteDoGasEFreio::TempoAte(ParteDoGasEFreio parte, float fracao) {
    const ConfigDoGasEFreio& c = Config();
    const bool gas = EhDoGas(parte);
    const float expoente = gas ? *s_ExpoenteDoGas : *s_ExpoenteDoFreio;
    // Inverts the curve, then the ramp. SUAVE throttle has exponent 2.2 and opens in 1.2 s, so
    // half the maximum comes at 1.2 * 0.5^(1/2.2), about 0.88 s.
    return (gas ? c.GasAbrir : c.FreioApertar) * std::pow(math::clamp(fracao, 0.0f, 1.0f), 1 / expoente);
}

// Drops the listeners and any unsaved change. With s_Carregado false, the next use loads the
// record again, and that also renews the exponents, which are not reset here.
void AjusteDoGasEFreio::Zerar() {
    AoMudar.clear();
    *s_Config = {};
    s_Carregado = false;
    s_Sujo = false;
    s_MoldaOGas = false;
    s_MoldaOFreio = false;
}

} // namespace KelsaBikeIntegration::GasEFreio
