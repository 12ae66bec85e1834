/*
 * Builds the small pieces that the phone's screens are made of: boxes, pictures, labels, bars and
 * buttons. Each builder puts its objects under the parent it is given and returns references for
 * the caller to keep. The richer ones rest on `box` and `line`, so a change to either of those
 * also reaches paragraphs, titles and pills.
 */
#include "content/phone/Look.h"

#include "game/phone/shell/CelularNq2.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace content::phone {
namespace {

namespace kit = KelsaCelular::PecasDoMolejo;

// The part of its asked size that a line hands on as its limit for shrinking: a title of 54 gets
// 54 * 0.6 = 32.4.
constexpr float kSmallestShare = 0.6f;

} // namespace

Asset<Font> font() {
    return Font::find("Fonts/Narrow");
}

Asset<Sprite> art(std::string_view name) {
    return KelsaCelular::CelularNq2::Arte(name);
}

Ref<Picture> box(const SceneEntity* parent, std::string name, Rect area, Color color, int radius) {
    return kit::Imagem(std::move(name), parent, area.x, area.y, area.width, area.height, color, radius);
}

Ref<Picture> image(const SceneEntity* parent, std::string name, Rect area, std::string_view artName, Color color) {
    const Ref<Picture> picture = box(parent, std::move(name), area, color, 0);
    picture->setSprite(art(artName));
    return picture;
}

Ref<Label> line(const SceneEntity* parent, std::string name, Rect area, std::string_view words, float size, Color color,
                TextAlign align) {
    const Ref<Label> label =
        kit::Texto(font(), std::move(name), parent, area.x, area.y, area.width, area.height, words, size, color, align);
    return kit::Encolher(label, size * kSmallestShare);
}

Ref<Label> paragraph(const SceneEntity* parent, std::string name, Rect area, std::string_view words, float size,
                     Color color, TextAlign align) {
    return kit::Quebrar(line(parent, std::move(name), area, words, size, color, align));
}

Ref<Label> title(const SceneEntity* screen, std::string_view words) {
    const Ref<Label> label = line(screen, "Titulo", {kMargin, 16, kInner, 62}, words, 54);
    label->setBold(true);
    return label;
}

Ref<Picture> progressBar(const SceneEntity* parent, Rect area) {
    const Ref<Picture> track = box(parent, "Trilho", area, kRaised, 0);
    // `storeRow` finds the track by going one parent up from the returned fill, so the fill must
    // stay its direct child.
    const Ref<Picture> fill = ui::panel(track, "Barra", Placement::fill(), kGreen);
    fill->setFill(Fill::from(Fill::Origin::Left));
    fill->setFillAmount(0);
    return fill;
}

Pill pill(const SceneEntity* parent, std::string name, Rect area, std::string_view words, Color color, Color ink) {
    // Corners are half the height, up to 24, and text is 0.52 of it, up to 36. A height of 60
    // gives 24 and 31.2; a height of 80 gives 24 and 36, not 41.6.
    const Ref<Picture> face = box(parent, std::move(name), area, color, std::min(24, int(area.height / 2)));
    const Ref<Label> label = line(face, "Rotulo", {14, 0, area.width - 28, area.height}, words,
                                  std::min(36.0f, area.height * 0.52f), ink, TextAlign::Center);
    label->setBold(true);
    const Ref<Button> button = ui::makeButton(face);
    button->tints.disabled = Color::white(); // The apps colour their disabled buttons themselves.
    return {button, face, label};
}

} // namespace content::phone
