#pragma once

#include "content/kit/MeshBuilder.h"

#include <functional>

namespace content::outfit {

/// A helmet's outer form, in the reference character's root space: a dome over an elliptical band that narrows
/// towards the neck, with a rim that runs low at the chin and high at the nape. Angles in degrees: `theta` round the
/// head, 0 at the nose and 90 at the right ear; `psi` up the shell, 0 at the band and 90 at the crown.
struct HelmetForm {
    Vec3 centre{0, 1.8f, -0.004f};
    float halfWidth = 0.128f;
    float front = 0.15f;
    float back = 0.142f;
    float top = 0.145f;
    float bottom = 0.17f;
    /// How far the lower front reaches forward, past the ellipse.
    float chin = 0.03f;
    /// How much the lower shell narrows towards the neck.
    float narrowing = 0.55f;
    float rimFront = -62;
    float rimSide = -52;
    float rimBack = -40;

    Vec3 point(float theta, float psi, float lift = 0) const;
    Vec3 normal(float theta, float psi) const;
    float rim(float theta) const;
};

/// The eye port, a rounded square in (theta, psi).
struct EyePort {
    float halfWidth = 60;
    float centre = -8;
    float halfHeight = 18;

    /// Below 1 inside.
    float measure(float theta, float psi) const;
    /// The nearest point on the edge, moving one way only.
    void snap(float& theta, float& psi) const;
};

/// Where each quad of the shell goes.
enum class ShellPiece { Shell, ChinBar, Hole };

struct ShellSlots {
    int paint = 0;
    int trim = 1;
};

/// The shell's grid: columns round, rows from the rim to the crown. `pieceOf` sorts each quad by its centre and row;
/// `snapped` moves a grid point before it is used (the eye port's edge). UVs: u round (0.5 at the nose, growing towards
/// the left ear), v up.
struct ShellGrid {
    static constexpr int kColumns = 56;
    static constexpr int kRows = 26;

    HelmetForm form;
    int columns = kColumns;
    int rows = kRows;
    std::function<ShellPiece(float theta, float psi, int row)> pieceOf;
    std::function<void(float& theta, float& psi)> snapped;

    float psiAt(float theta, int row) const;
    /// The quads of one piece, smooth, facing out.
    MeshBuilder build(ShellPiece piece, float lift = 0, int slot = 0) const;
};

/// An oval patch over the shell, for visors: semi-axes in degrees round a centre, at a height over the form.
MeshBuilder shellPatch(const HelmetForm& form, float theta0, float psi0, float halfWidth, float halfHeight, float lift,
                       float squareness = 2, int rings = 8, int segments = 48);
/// A tube that follows a closed or open line of (theta, psi) points over the form.
MeshBuilder shellTube(const HelmetForm& form, const std::vector<Vec2>& line, float lift, float radius, bool closed,
                      int sides = 6);
/// A small block stood on the shell at (theta, psi): `size` across, out and along the meridian.
MeshBuilder shellBlock(const HelmetForm& form, float theta, float psi, Vec3 size, float bevel = 0.004f);

} // namespace content::outfit
