#pragma once

#include "content/people/body/Figure.h"

/// The parts that a person is made of. Each reads the figure's look.
namespace content::people {

/// Neck, face, ears and hair.
void addHead(Figure& figure);
/// Hat and glasses.
void addHeadwear(Figure& figure);
/// The shirt or jacket, with its collar or hood, and a chain over it.
void addTop(Figure& figure);
/// Whatever the sleeves leave bare, and the hands.
void addArms(Figure& figure);
/// Trousers, or shorts and bare legs.
void addLegs(Figure& figure);
void addFootwear(Figure& figure);

/// The left half of a trunk and upper arm with no shirt, shaped as the T-shirt is and tucked into the waistband.
MeshBuilder bareTrunk(const Look& look);
/// The left leg's skin from the ankle up to `top` metres, as shorts leave it bare.
MeshBuilder bareLeg(float top);

/// A ring round the left arm, `along` metres from the shoulder joint and `ease` clear of the skin. It starts on top,
/// goes on to the front, and repeats its first point.
Path armRing(float along, float ease, int sides);
/// How far from the shoulder joint the sleeve ends.
float sleeveLength(TopCut cut);
/// The height of the top's lower edge.
float hemHeight();

Paint facePaint(const Face& face);
Paint hairPaint(const Face& face);
Paint topPaint(const Look& look);
Paint bottomPaint(const Look& look);

/// The height at which hair begins, `degrees` round the head from the nose.
float hairline(float degrees);
/// How far the hair of that cut stands off the scalp at a point of it.
float hairThickness(Vec3 scalp, Haircut haircut);
/// How much of a full beard grows at a point of the head.
float beardGrowth(Vec3 point);
/// A point of the skull without its features, `degrees` to the left of the nose and `lift` off its surface.
Vec3 skullPoint(float degrees, float height, float lift = 0);

inline constexpr float kCrownHeight = 1.899f;
inline constexpr float kEyeHeight = 1.773f;
inline constexpr float kEyeOffset = 0.034f;
inline constexpr float kMouthHeight = 1.698f;

} // namespace content::people
