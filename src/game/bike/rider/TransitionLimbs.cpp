// While a mount or exit clip plays, fits its hands and feet to this bike and to the real ground.

#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

/// A foot counts as standing while the clip holds it this little above its lowest.
constexpr Vec2 k_AlturaQueSoltaOPe{0.09f, 0.16f};
constexpr float k_FolgaDaPerna = 0.25f;
constexpr float k_FolgaDoBraco = 0.2f;
// A foot closer to its target than this is left to the clip.
constexpr float k_PeJaEstaLa = 0.005f;

// In the mount clip's normalised time.
constexpr Vec2 k_PeVaiAoEstribo{0.6f, 0.78f};
constexpr Vec2 k_PernaDeForaSobe{0.28f, 0.42f};
// After a hand's window closes, the reach limit is lifted over this much more of the clip.
constexpr float k_TempoParaAgarrar = 0.12f;
constexpr float k_JoelhoSobeMais = 1.5f;

// In the exit clip's.
constexpr Vec2 k_PeDeForaSai{0.16f, 0.24f};
constexpr Vec2 k_PeDePertoAcompanha{0.67f, 0.76f};
constexpr Vec2 k_MaoDePertoSolta{0.37f, 0.44f};
// The far hand lets go first: it is free at 0.34, before the near one starts to release at 0.37.
constexpr Vec2 k_MaoDeLongeSolta{0.27f, 0.34f};

// Measured along the root's own up, so a tilted character does not distort it.
float AlturaDoPe(const Membro& perna, const Transform& raiz) {
    return dot(perna.end->position() - raiz.position(), raiz.up());
}

/// Clears a seat that is higher than the clip was made for.
void ErguerAPerna(const Membro& perna, Vec3 subida) {
    const Pose pe = perna.end->pose();
    const Vec3 coxa = perna.lower->position() - perna.upper->position();
    // The knee is aimed higher than the foot has to go: a rise of 0.1 aims it 0.15 up. The shin is
    // then turned towards the raised foot, and the foot gets its old rotation back because turning
    // its parents turned it too.
    Girar(*perna.upper, Quat::fromTo(coxa, coxa + subida * k_JoelhoSobeMais));
    const Vec3 joelho = perna.lower->position();
    Girar(*perna.lower, Quat::fromTo(perna.end->position() - joelho, pe.position + subida - joelho));
    perna.end->setRotation(pe.rotation);
}

// The rotation is blended after the move, because moving the limb can turn its end. At weight 1
// the end takes the target's rotation exactly.
void LevarEGirar(const Membro& membro, const Pose& meta, float peso) {
    membro.Levar(meta.position, peso);
    membro.end->setRotation(slerp(membro.end->rotation(), meta.rotation, peso));
}

} // namespace

// The arm chains and palm bones must come from the same animator, since PulsoNaManopla combines
// the two.
void LqmBikeDriveSource::ResolverBracosDoLift(Ref<Animator> animador) {
    m_LiftArmChains = Membro::Bracos(animador);
    m_Piloto.palmBones = ResolvePalmBones(animador);
}

// Puts back, at full weight, a pose stored earlier in LevarOPe or ApplyMountHandIK. A limb that
// was left to the clip has no stored pose and is not touched.
void LqmBikeDriveSource::ReporPoseFinal(const Membro& membro, const std::optional<Pose>& pose) {
    if (membro && pose) LevarEGirar(membro, *pose, 1);
}

void LqmBikeDriveSource::ReporOsPes(const std::array<Membro, 2>& pernas,
                                    const std::array<estado::PeEmTransicao, 2>& pes) {
    for (const int pe : {0, 1}) ReporPoseFinal(pernas[pe], pes[pe].final);
}

/// A standing foot goes as high above the real ground as the clip has it above the character's root.
std::optional<LqmBikeDriveSource::MetaDoPe> LqmBikeDriveSource::PePlantado(const Membro& perna, float maisBaixo,
                                                                           const Transform& raiz) const {
    // A foot 0.05 above its lowest has weight 1 and one 0.2 above it has 0, and then the ground is
    // not even looked up.
    const float peso = 1 - Janela(AlturaDoPe(perna, raiz) - maisBaixo, k_AlturaQueSoltaOPe);
    const std::optional<Vec3> chao = peso > k_PesoNulo ? TryGroundUnder(perna.end->position()) : std::nullopt;
    if (!chao) return std::nullopt;
    // Only the height difference between ground and root is added. With the ground 0.1 above the
    // root and the foot 0.05 above the root, the target is 0.15 above the root, again 0.05 over
    // the ground.
    return MetaDoPe{perna.end->position() + project(*chao - raiz.position(), raiz.up()), peso};
}

std::optional<LqmBikeDriveSource::MetaDoPe>
LqmBikeDriveSource::PlantarOPe(const Membro& perna, estado::PeEmTransicao& pe, const Transform& raiz) const {
    // The lowest height only ever goes down, so it has to start above what the clip reaches, or
    // the foot would be measured from a level it never touched.
    pe.parado = math::min(pe.parado, AlturaDoPe(perna, raiz));
    return PePlantado(perna, pe.parado, raiz);
}

std::optional<LqmBikeDriveSource::MetaDoPe> LqmBikeDriveSource::Estribo(int pe, float peso) const {
    const std::optional<Vec3> alvo = peso > k_PesoNulo ? AlvoDoPe(pe) : std::nullopt;
    return alvo ? std::optional(MetaDoPe{*alvo, peso}) : std::nullopt;
}

float LqmBikeDriveSource::QuantoSobe(float subidaDaRaiz) {
    // A rise of 0.03 gives 0.5, halfway between a level mount and a climbing one.
    return math::inverseLerp(0.01f, 0.05f, subidaDaRaiz);
}

void LqmBikeDriveSource::LevarOPe(const Membro& perna, estado::PeEmTransicao& pe, std::optional<MetaDoPe> plantado,
                                  std::optional<MetaDoPe> estribo) {
    // Cleared first, so ReporOsPes cannot put back a pose from an earlier frame when the foot is
    // left alone below.
    pe.final.reset();
    if (!plantado && !estribo) return;
    MetaDoPe meta = plantado ? *plantado : *estribo;
    // The stirrup's weight moves the point, while the larger weight sets the pull, so the foot
    // does not go slack between the two. Ground at 1 and stirrup at 0.25 give a point a quarter of
    // the way, held at full weight.
    if (plantado && estribo)
        meta = {lerp(plantado->ponto, estribo->ponto, estribo->peso), math::max(plantado->peso, estribo->peso)};
    meta.peso *= perna.Alcance(meta.ponto, k_FolgaDaPerna);
    if (meta.peso <= k_PesoNulo || distance(meta.ponto, perna.end->position()) < k_PeJaEstaLa) return;

    // The clip's foot rotation is saved before the leg bends and restored after, so the sole keeps
    // its angle.
    const Quat giro = perna.end->rotation();
    perna.Levar(meta.ponto, meta.peso);
    perna.end->setRotation(giro);
    pe.final = perna.end->pose();
}

/// The wrist and hand that put the character's palm there.
Pose LqmBikeDriveSource::PulsoParaAPalma(int braco, const Transform& mao, const Pose& palma) const {
    // The hand against its palm is asked for several times a frame, mostly with neither moved since. Without a
    // middle finger the palm is read off all the hand's children, which are not followed.
    const auto versao = [](const Ref<Transform>& t) { return t ? t->version() : 0; };
    const auto& [medio, indicador, minimo] = m_Piloto.palmBones.at(braco);
    // Hand relative to palm is a fixed offset while the fingers hold still, so placing it after
    // the wanted palm gives the wrist.
    if (!medio) return palma * (PalmFrame(braco, mao, m_Piloto.palmBones).inverse() * mao.pose());
    const std::array<uint32_t, 4> versoes{mao.version(), versao(medio), versao(indicador), versao(minimo)};
    estado::Mao::PulsoGuardado& guardado = m_Maos.lado.at(braco).pulsoGuardado;
    // The hand's id is part of the key because the versions alone could match on another
    // character's hand.
    if (guardado.mao != mao.id() || guardado.versoes != versoes)
        guardado = {mao.id(), versoes, PalmFrame(braco, mao, m_Piloto.palmBones).inverse() * mao.pose()};
    return palma * guardado.daPalma;
}

std::optional<Pose> LqmBikeDriveSource::PulsoNaManopla(int braco) {
    // Needs the character's arm and the procedural rider's as well; with either missing the hand
    // stays with the clip.
    if (!m_LiftArmChains[braco] || !m_Boneco.limbs[braco]) return std::nullopt;
    const Pose palma = AlvoDaPalma(braco, m_RiderFitWeight, m_Piloto.ajusteDasMaos);
    return PulsoParaAPalma(braco, *m_LiftArmChains[braco].end, palma);
}

void LqmBikeDriveSource::ApplyMountFootIK() {
    if (!MontagemEmCurso() || !m_PesNaMontada || !m_Montagem.personagem || Time::delta() <= 0) return;
    const float t = TempoDaMontagem();
    const Transform& raiz = *m_Montagem.personagem;
    const Vec2 vertical = m_JanelaVerticalDaMontagem;
    // When the root has to climb, the near foot leaves the ground with it.
    const Vec2 janelaDePerto = lerp(k_PeVaiAoEstribo, vertical + Vec2(0.03f, 0.02f), QuantoSobe(m_Montagem.subida));
    for (const int pe : {0, 1}) {
        const Membro& perna = m_Montagem.pernas[pe];
        if (!perna) continue;
        const bool dePerto = pe == IndiceDoLado(m_MountSide);
        // Worked out before the leg is lifted below, so the lowest height comes from the clip's
        // own pose and not from the correction.
        const std::optional<MetaDoPe> plantado = PlantarOPe(perna, m_Montagem.pes[pe], raiz);
        const std::optional<MetaDoPe> estribo = Estribo(pe, Janela(t, dePerto ? janelaDePerto : k_PeVaiAoEstribo));
        if (!dePerto) {
            // The lift gives way to the stirrup's pull and to the root's own climb, or the height
            // would be added twice. With a rise of 0.2, a leg window at 0.5 and neither of those
            // begun, the leg goes up 0.1.
            const float subida = (1 - (estribo ? estribo->peso : 0)) * Janela(t, k_PernaDeForaSobe) *
                                 math::max(0, m_Montagem.subida) * (1 - Janela(t, vertical));
            if (subida > 0.002f) ErguerAPerna(perna, raiz.up() * subida);
        }
        LevarOPe(perna, m_Montagem.pes[pe], plantado, estribo);
    }
}

void LqmBikeDriveSource::ApplyMountHandIK() {
    if (!MontagemEmCurso() || !m_MaosNaMontada) return;
    const float t = TempoDaMontagem();
    for (const int braco : {0, 1}) {
        const Membro& membro = m_LiftArmChains[braco];
        // A reference to the stored weight: the line that computes agarra still reads last frame's
        // value, which is how a full grip is remembered.
        float& peso = m_Montagem.pesoDaMao[braco];
        m_Montagem.maoFinal[braco].reset();
        const std::optional<Pose> meta = PulsoNaManopla(braco);
        if (!meta) {
            peso = 0;
            continue;
        }
        const Vec2 janela = braco == IndiceDoLado(m_MountSide) ? m_JanelaMaoDePerto : m_JanelaMaoDeLonge;
        // Once it has held the grip, or its time is up, the hand keeps it whatever the reach.
        const float agarra = peso >= k_PesoCheio ? 1 : Janela(t, janela.y, janela.y + k_TempoParaAgarrar);
        // With a reach of 0.4 and agarra at 0.5 the factor is 0.7; at agarra 1 the reach no longer
        // counts and the window alone decides.
        peso = Janela(t, janela) * math::lerp(membro.Alcance(meta->position, k_FolgaDoBraco), 1, agarra);
        if (peso <= k_PesoNulo) continue;
        LevarEGirar(membro, *meta, peso);
        m_Montagem.maoFinal[braco] = membro.end->pose();
    }
}

// The foot on the exit side comes down and is planted on the real ground. The other one is only
// held to its stirrup until its window ends, and from then on follows the clip.
void LqmBikeDriveSource::ApplyDismountFootIK() {
    if (!DescidaEmCurso() || Time::delta() <= 0 || !m_Descida.relogio.animador) return;
    const float t = TempoDaDescida();
    const Transform& raiz = *(m_DriveAbility ? m_DriveAbility->transform() : m_Descida.relogio.animador->transform());
    for (const int pe : {0, 1}) {
        const Membro& perna = m_Descida.pernas[pe];
        if (!perna) continue;
        if (pe == IndiceDoLado(m_ExitSide))
            LevarOPe(perna, m_Descida.pes[pe], PeQueDescePrimeiro(pe, t, raiz), std::nullopt);
        else
            LevarOPe(perna, m_Descida.pes[pe], std::nullopt, Estribo(pe, 1 - Janela(t, k_PeDeForaSai)));
    }
}

/// Once down it stays where it landed, while the servo's correction slides the rest of him.
std::optional<LqmBikeDriveSource::MetaDoPe> LqmBikeDriveSource::PeQueDescePrimeiro(int pe, float t,
                                                                                   const Transform& raiz) {
    constexpr float k_PoseJaSaiu = 0.05f;
    const Membro& perna = m_Descida.pernas[pe];
    estado::PeEmTransicao& deste = m_Descida.pes[pe];
    // While the riding pose still shapes the leg, its height says nothing about the clip's, so the
    // lowest is not updated and the stored one is used.
    std::optional<MetaDoPe> meta =
        m_Pose.weight < k_PoseJaSaiu ? PlantarOPe(perna, deste, raiz) : PePlantado(perna, deste.parado, raiz);
    if (!meta) {
        deste.extraNoApoio.reset();
        return std::nullopt;
    }
    // Remembers how much of the correction had been applied at touchdown. Losing the plant clears
    // it, so the next landing starts afresh.
    if (!deste.extraNoApoio && meta->peso >= 0.99f) deste.extraNoApoio = ExtraDaDescida(t);
    if (deste.extraNoApoio) {
        // Takes back what the correction added since landing: 0.2 then and 0.5 now pull the target
        // back by 0.3 of extraLocal. The last window fades this out so the foot rejoins the body.
        const float desfazer = (ExtraDaDescida(t) - *deste.extraNoApoio) * (1 - Janela(t, k_PeDePertoAcompanha));
        meta->ponto -= transform()->transformVector(m_Descida.extraLocal) * desfazer;
    }
    meta->peso *= 1 - math::smooth01(m_Pose.weight);
    return meta;
}

void LqmBikeDriveSource::ApplyDismountHandIK() {
    if (!DescidaEmCurso() || Time::delta() <= 0) return;
    const float t = TempoDaDescida();
    for (const int braco : {0, 1}) {
        // Each hand starts fully on its grip and only loses hold. Unlike in the mount there is no
        // remembered grip, so a handlebar out of reach weakens the pull at once.
        float peso = 1 - Janela(t, braco == IndiceDoLado(m_ExitSide) ? k_MaoDePertoSolta : k_MaoDeLongeSolta);
        const std::optional<Pose> meta = peso > k_PesoNulo ? PulsoNaManopla(braco) : std::nullopt;
        if (!meta) continue;
        peso *= m_LiftArmChains[braco].Alcance(meta->position, k_FolgaDoBraco);
        if (peso > k_PesoNulo) LevarEGirar(m_LiftArmChains[braco], *meta, peso);
    }
}

} // namespace KelsaBikeIntegration
