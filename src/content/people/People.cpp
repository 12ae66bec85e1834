/*
 * Turns each look into a model and each model into a scene object, and registers one template per
 * look. Loading a template loads the shared cast. The cast takes the models that a loading worker
 * left ready, or makes them itself if there are none. That handover goes through one shared record
 * guarded by a mutex, and modelling runs outside the lock. Pictures come from the start cache when
 * its entry fits the figure, and are otherwise baked later and written back.
 */
#include "content/people/People.h"

#include "engine/Prelude.h"

#include "content/kit/KeptPictures.h"
#include "content/kit/PicturesLater.h"
#include "content/people/body/Parts.h"
#include "content/people/clips/Clips.h"
#include "engine/animation/Animator.h"
#include "engine/core/Jobs.h"
#include "engine/core/Text.h"
#include "engine/platform/StartCache.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/outfit/ChapeuDaSkin.h"
#include "game/character/outfit/PecasDoBase.h"

#include <mutex>
#include <optional>

namespace content {
namespace people {
namespace {

constexpr const char* kFolder = "Personagens";

// With `paint` false the figure serves for its mesh and tile count; the one caller that takes its
// pictures passes true.
Figure built(const Look& look, bool paint) {
    Figure figure(look, paint);
    for (const auto addPart : {addHead, addHeadwear, addTop, addArms, addLegs, addFootwear}) addPart(figure);
    return figure;
}

void keepUnbaked(const PersonModel& model) {
    std::vector<Asset<Texture>> pictures;
    for (const Asset<Material>& material : model.materials) pictures.push_back(material->baseMap());
    paintWhenAllowed(std::move(pictures));
}

/// The player carries every skin from the start, so they are all modelled at once, across the cores.
struct Cast : Resource {
    std::vector<PersonModel> models;
};

// The vector has its full size before the jobs start, so each writes its own slot without a lock.
// The slots keep the order of `allLooks()`, which the templates rely on when they index the cast.
std::vector<PersonModel> modelEverySkin() {
    const std::span<const Look> looks = allLooks();
    std::vector<PersonModel> models(looks.size());
    Jobs::parallelFor(int(looks.size()), [&](int index) { models[size_t(index)] = modelPerson(looks[index]); });
    return models;
}

/// What a loading worker modelled before anyone asked. Once the templates have their models, none is made ahead.
struct Ahead {
    // Guards the three members below; hold it for every read or write of them.
    std::mutex mutex;
    std::optional<std::vector<PersonModel>> models;
    // Set once the cast has claimed the models. A worker that finishes later drops its own.
    bool taken = false;
    bool modelling = false;
};

Ahead& ahead() {
    static Ahead instance;
    return instance;
}

// Does not wait for a worker that is still modelling: it marks the models as taken and makes its
// own set.
Asset<Cast> modelCast() {
    const Asset<Cast> cast = makeAsset<Cast>();
    {
        const std::scoped_lock lock(ahead().mutex);
        ahead().taken = true;
        // The exchange moves the models out and leaves the optional empty, so the record keeps no
        // second copy.
        if (ahead().models) cast->models = *std::exchange(ahead().models, std::nullopt);
    }
    if (cast->models.empty()) cast->models = modelEverySkin();
    return cast;
}

/// The player's skin, whose light copy the player's making wants.
bool isChosen(const Look& look) {
    const Asset<KelsaPersonagem::CatalogoDePersonagens> catalogue = KelsaPersonagem::CatalogoDePersonagens::Carregar();
    const KelsaPersonagem::CatalogoDePersonagens::Personagem* chosen = catalogue ? catalogue->Escolhido() : nullptr;
    return chosen && chosen->Id == look.id;
}

void defineSkins() {
    {
        // Clears the handover, so models made before this call are dropped. `modelSkinsAhead` is
        // useful only after `installPeople`.
        const std::scoped_lock lock(ahead().mutex);
        ahead().models.reset();
        ahead().taken = ahead().modelling = false;
    }
    Resources::define<Cast>(kFolder, modelCast);
    for (size_t index = 0; index < allLooks().size(); ++index) {
        // `index` is captured by value because the template runs after the loop has ended.
        Resources::defineTemplate(std::string(kFolder) + "/" + std::string(allLooks()[index].id), [index] {
            const PersonModel& model = Resources::load<Cast>(kFolder)->models[index];
            if (isChosen(allLooks()[index])) KelsaPersonagem::PecasDoBase::PrepararCorpoLeve(model.mesh);
            return createPerson(allLooks()[index], model);
        });
    }
}

} // namespace

PersonModel modelPerson(const Look& look) {
    // Baking the pictures is most of a person's work, and it comes out the same on every start.
    const std::string entry = fmt::format("skin-{}", look.id);
    // The unpainted figure supplies the tile count that the stored pictures must match. If they
    // can't be read back, the entry is reported and the code falls through to baking.
    if (std::optional<std::vector<std::uint8_t>> bytes = StartCache::read(entry)) {
        const Figure figure = built(look, false);
        if (std::optional<std::vector<Image>> pictures = picturesFromBytes(*bytes, figure.tileCount()))
            return figure.finish(std::move(*pictures));
        StartCache::warnUnsound(entry);
    }
    // Nobody sees a skin before it is first drawn: it is baked then, or on a worker once he can move.
    PersonModel model = built(look, false).finishLater([look, entry] {
        // Runs after `modelPerson` has returned, hence the copies of `look` and `entry`. It builds
        // the figure a second time, now with paint.
        std::vector<Image> pictures = built(look, true).pictures();
        if (!StartCache::folder().empty()) StartCache::write(entry, picturesAsBytes(pictures));
        return pictures;
    });
    keepUnbaked(model);
    return model;
}

Ref<SceneObject> createPerson(const Look& look, const PersonModel& model) {
    const Ref<SceneObject> person = SceneObject::create(std::string(look.id));
    const auto skeleton = makeAsset<HumanSkeleton>(text::lower(look.id), shapeOf(look.build));
    const auto bones = skeleton->createBones(*person->transform());
    person->add<Animator>()->setSkeleton(skeleton);

    const Ref<SkinnedMeshRenderer> body = SceneObject::create("Corpo", person)->add<SkinnedMeshRenderer>();
    body->setMesh(model.mesh);
    body->setMaterials(model.materials);
    body->setBones(std::vector<Ref<Transform>>(bones.begin(), bones.end()));
    body->setRootBone(bones.front());
    if (model.headwear) {
        // After the body, which whoever looks for the person's skin finds first.
        const Ref<SceneObject> worn = SceneObject::create(KelsaPersonagem::ChapeuDaSkin::NomeDoObjeto, person);
        const Ref<SkinnedMeshRenderer> hat = worn->add<SkinnedMeshRenderer>();
        hat->setMesh(model.headwear);
        // The hat shares the body's first material and, below, its bones, so it moves with the
        // same skeleton.
        hat->setMaterials({model.materials.front()});
        hat->setBones(std::vector<Ref<Transform>>(bones.begin(), bones.end()));
        hat->setRootBone(bones.front());
        worn->add<KelsaPersonagem::ChapeuDaSkin>();
    }
    return person;
}

} // namespace people

void modelSkinsAhead() {
    using namespace people;
    {
        const std::scoped_lock lock(ahead().mutex);
        // The exchange comes last, so the flag is raised only by a worker that goes on to model.
        if (ahead().taken || ahead().models || std::exchange(ahead().modelling, true)) return;
    }
    std::vector<PersonModel> models = modelEverySkin();
    const std::scoped_lock lock(ahead().mutex);
    ahead().modelling = false;
    // Checked again because the cast may have been claimed while the lock was free.
    if (!ahead().taken) ahead().models = std::move(models);
}

void installPeople() {
    people::defineSkins();
    people::defineClips();
}

} // namespace content
