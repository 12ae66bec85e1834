#pragma once

#include "content/town/plan/Planar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::town {

struct Place;
struct RoadNetwork;

/// The driving school's bike yard, in the site's frame (x across, z away from the road, metres). The site's
/// drawing and the map that the bike exam reads are both made from this one layout, so they agree.
struct SchoolYard {
    enum class StopKind : int32_t { StopSign = 0, HillStart = 1 };

    /// The painted line across a lane where the rider must stop first.
    struct Stop {
        Vec2 point;
        /// The way the rider crosses it.
        Vec2 direction;
        float halfWidth = 0;
        StopKind kind = StopKind::StopSign;
    };

    /// A hill-start ramp that climbs along +z: up its rise, across its top, down its fall.
    struct Ramp {
        float centreX = 0;
        float width = 0;
        float foot = 0;
        float crest = 0;
        float brow = 0;
        float end = 0;
        float height = 0;

        /// The height of its surface above the yard, 0 off it.
        float heightAt(Vec2 point) const;
    };

    /// What the map covers; leaving it fails the exam.
    Vec2 min;
    Vec2 max;
    /// Side of one map cell.
    float cell = 0;
    /// The yellow lines that a wheel must not touch, as runs of straight pieces.
    std::vector<std::vector<Vec2>> lines;
    float lineWidth = 0;
    /// The narrow board, which runs along x.
    Vec2 plankMin;
    Vec2 plankMax;
    float plankHeight = 0;
    std::vector<Vec2> cones;
    /// How near a wheel may come to a cone's centre.
    float coneRadius = 0;
    std::vector<Stop> stops;
    Ramp ramp;
    /// The bike lesson's named points, start first and finish last.
    std::vector<std::pair<std::string, Vec2>> route;
};

const SchoolYard& schoolYard();

/// The places of the bike lesson's route, given the site's front.
std::vector<Place> schoolYardPlaces(const Placement& front);
/// The car lesson's loop on the streets round the school, start and finish first, each point on its road.
std::vector<Place> schoolCarRoute(const Placement& front, const RoadNetwork& roads);

/// The yard's map in the world, in the little-endian layout that the bike exam reads.
std::vector<uint8_t> schoolYardMap(const Placement& front);

} // namespace content::town
