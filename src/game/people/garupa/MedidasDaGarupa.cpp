/*
 * Finds the seat measures of a bike and the body measures of a skin in one JSON text read on first
 * use, and estimates a body that the text does not list. Skin and Moto both reach the text through
 * Dados; Skin falls back on Estimar, while Moto answers null and leaves the fallback to its
 * caller. The parsed text and the estimates share one static state. Pointers from Dados and Moto
 * point into it, so copy whatever must outlive a call to Zerar or UsarTexto.
 */
#include "game/people/garupa/MedidasDaGarupa.h"

#include "engine/animation/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>
#include <unordered_map>

namespace KelsaUber {
namespace {

struct Estado {
    bool leu = false;
    std::optional<MedidasDaGarupa::Arquivo> arquivo;
    // Keyed by skin id and avatar name and kept at the body's own scale; Skin applies the world
    // scale afterwards.
    std::unordered_map<std::string, MedidaDaSkin> estimadas;
    /// Read in place of the resource.
    std::optional<std::string> texto;
};

Static<Estado> s_Estado;

// An empty name matches nothing, not even another empty one, so a bike without a catalogue id
// cannot pick up a record this way.
bool Iguais(std::string_view a, std::string_view b) {
    return !a.empty() && text::lower(a) == text::lower(b);
}

bool Conta(float v) {
    return !std::isnan(v) && v >= -100;
}

// Rounds the range outwards to whole samples: with ZDoPerfil -0.5 and a step of 0.01, z from
// -0.296 to -0.203 gives 20.4 and 29.7, so samples 20 to 30 are read. The two ends may come in
// either order. A range wholly off the profile is clamped to its nearest end sample.
template <class Melhor> float Extremo(const MedidaDaMoto& m, float z0, float z1, Melhor melhor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (m.Perfil.empty() || m.PassoDoPerfil <= 0) return nan;
    const int ultimo = int(m.Perfil.size()) - 1;
    const int hi = std::clamp(math::ceilToInt((std::max(z0, z1) - m.ZDoPerfil) / m.PassoDoPerfil), 0, ultimo);
    const int lo = std::clamp(math::floorToInt((std::min(z0, z1) - m.ZDoPerfil) / m.PassoDoPerfil), 0, ultimo);
    float achado = nan;
    for (int i = lo; i <= hi; ++i) {
        const float v = m.Perfil[size_t(i)];
        // The NaN test lets the first usable sample in; comparing with NaN is false, so without it
        // nothing would be found.
        if (Conta(v) && (std::isnan(achado) || melhor(v, achado))) achado = v;
    }
    return achado;
}

} // namespace

MedidaDaSkin MedidaDaSkin::Escalada(float s) const {
    MedidaDaSkin e = *this;
    for (float* medida : {&e.Bunda, &e.Cintura, &e.Traseiro, &e.Barriga, &e.Costas, &e.Peito}) *medida *= s;
    return e;
}

void MedidaDaSkin::fields(JsonFields& field) {
    field("Id", Id);
    field("Bunda", Bunda);
    field("Cintura", Cintura);
    field("Traseiro", Traseiro);
    field("Barriga", Barriga);
    field("Costas", Costas);
    field("Peito", Peito);
    field("DaMalha", DaMalha);
}

float MedidaDaMoto::BaixoEntre(float z0, float z1) const {
    return Extremo(*this, z0, z1, std::less<float>());
}

float MedidaDaMoto::TopoEntre(float z0, float z1) const {
    return Extremo(*this, z0, z1, std::greater<float>());
}

void MedidaDaMoto::fields(JsonFields& field) {
    field("Id", Id);
    field("Ok", Ok);
    field("Motivo", Motivo);
    field("ZDoPiloto", ZDoPiloto);
    field("YDoPiloto", YDoPiloto);
    field("AssentoDoPiloto", AssentoDoPiloto);
    field("ZDoGarupa", ZDoGarupa);
    field("AssentoDoGarupa", AssentoDoGarupa);
    field("FimDoBanco", FimDoBanco);
    field("TemPedaleiraE", TemPedaleiraE);
    field("TemPedaleiraD", TemPedaleiraD);
    field("PedaleiraE", PedaleiraE);
    field("PedaleiraD", PedaleiraD);
    field("ZDoPerfil", ZDoPerfil);
    field("PassoDoPerfil", PassoDoPerfil);
    field("Perfil", Perfil);
}

void MedidasDaGarupa::Arquivo::fields(JsonFields& field) {
    field("Versao", Versao);
    field("Motos", Motos);
    field("Skins", Skins);
}

const MedidasDaGarupa::Arquivo* MedidasDaGarupa::Dados() {
    Estado& estado = *s_Estado;
    if (estado.leu) return estado.arquivo ? &*estado.arquivo : nullptr;
    // Set before the attempt, so a missing, unreadable or mismatched text is logged once and later
    // calls return null without loading again.
    estado.leu = true;
    std::string texto;
    if (estado.texto) {
        texto = *estado.texto;
    } else if (const Asset<TextFile> arquivo = Resources::load<TextFile>(Recurso)) {
        texto = arquivo->text;
    } else {
        Log::info("[Uber] sem Resources/MedidasDaGarupa: garupa por estimativa (o passe de editor ainda nao mediu).");
        return nullptr;
    }
    Result<Arquivo> lido = json::read<Arquivo>(texto);
    if (!lido) {
        Log::warning("[Uber] MedidasDaGarupa ilegivel: {}", lido.error());
        return nullptr;
    }
    // The left side is the number in the text, the right side the class constant.
    if (lido->Versao != Versao) {
        Log::warning("[Uber] MedidasDaGarupa de outra versao: ignorado.");
        return nullptr;
    }
    estado.arquivo = std::move(*lido);
    return &*estado.arquivo;
}

MedidaDaSkin MedidasDaGarupa::Estimar(const std::string& id, Ref<Animator> animador) {
    const bool humano = animador && animador->isHumanoid();
    const std::string avatar = humano && animador->skeleton() ? animador->skeleton()->name() : std::string();
    const std::string chave = id + "|" + avatar;
    auto& estimadas = (*s_Estado).estimadas;
    if (const auto achada = estimadas.find(chave); achada != estimadas.end()) return achada->second;

    const float a = humano && animador->humanScale() > 0.3f ? animador->humanScale() : 1.f;
    MedidaDaSkin m{.Id = id,
                   .Bunda = 0.14f * a,
                   .Cintura = 0.16f * a,
                   .Traseiro = 0.13f * a,
                   .Barriga = 0.13f * a,
                   .Costas = 0.12f * a,
                   .Peito = 0.13f * a};
    if (humano) {
        const Ref<Transform> esquerda = animador->bone(HumanBone::LeftUpperLeg);
        const Ref<Transform> direita = animador->bone(HumanBone::RightUpperLeg);
        if (esquerda && direita) {
            // Bone positions are in world space, so the scale is divided out here and Skin can
            // multiply it back. Legs 0.198 m apart at scale 1.1 give w = 0.18, and with a = 1 the
            // half waist is 0.07 + 0.09 = 0.16. The floor of 0.05 keeps a flattened body from
            // dividing by zero.
            const float escala = std::max(std::abs(animador->transform()->worldScale().x), 0.05f);
            const float w = distance(esquerda->position(), direita->position()) / escala;
            m.Cintura = std::clamp(0.07f * a + w / 2, 0.11f, 0.24f);
        }
    }
    estimadas.emplace(chave, m);
    return m;
}

MedidaDaSkin MedidasDaGarupa::Skin(const std::string& id, Ref<Animator> animador) {
    float s = animador ? std::abs(animador->transform()->worldScale().y) : 1.f;
    // A nearly zero scale would shrink the measures to nothing, so it counts as full size.
    if (s < 0.05f) s = 1;
    if (const Arquivo* arquivo = Dados(); arquivo && !id.empty())
        for (const MedidaDaSkin& skin : arquivo->Skins)
            if (Iguais(skin.Id, id)) return skin.Escalada(s);
    return Estimar(id, animador).Escalada(s);
}

// An exact catalogue id ends the search at once, even after a name match was noted. Otherwise the
// longest contained id wins: for an object named "moto-azul-2", "moto-azul" beats "moto" whatever
// their order in the list, and of two equally long ids the first stays.
const MedidaDaMoto* MedidasDaGarupa::Moto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    const Arquivo* arquivo = Dados();
    if (!arquivo || arquivo->Motos.empty() || !moto) return nullptr;
    const Ref<KelsaVeiculos::VeiculoDaGaragem> garagem = moto->getInParent<KelsaVeiculos::VeiculoDaGaragem>();
    const std::string id = garagem ? garagem->Id() : std::string();
    const std::string nome = text::lower(moto->transform()->root()->name());
    const MedidaDaMoto* candidata = nullptr;
    for (const MedidaDaMoto& medida : arquivo->Motos) {
        if (medida.Id.empty()) continue;
        if (Iguais(medida.Id, id)) return &medida;
        if (nome.find(text::lower(medida.Id)) != std::string::npos &&
            (!candidata || medida.Id.size() > candidata->Id.size()))
            candidata = &medida;
    }
    return candidata;
}

void MedidasDaGarupa::Zerar() {
    *s_Estado = {};
}

void MedidasDaGarupa::UsarTexto(std::optional<std::string> texto) {
    *s_Estado = {};
    (*s_Estado).texto = std::move(texto);
}

} // namespace KelsaUber
