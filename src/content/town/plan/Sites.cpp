/*
 * Lists the town's sites, then furnishes them with named places, gates and barriers. Some sites
 * have built-in world coordinates; the others are given as a rough point and snapped to the edge
 * of the nearest road. The fitting pass goes through the list in order, keeping the current site's
 * front as the frame for local positions, while fixed places bypass it. List order matters,
 * because garages are numbered as they come.
 */
#include "content/town/plan/Sites.h"

#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/SchoolYard.h"

#include <algorithm>
#include <cmath>

namespace content::town {
namespace {

/// Left between an unpaved roadside and a plot.
constexpr float kVerge = 1;

Site fixedSite(SiteKind kind, Vec3 front, float heading, float width, float depth) {
    return {{{front, heading}, width, depth}, kind};
}

/// A site that fronts the road nearest to `near`, on that side of it.
Site roadsideSite(const RoadNetwork& roads, SiteKind kind, Vec2 near, float width, float depth) {
    const RoadNetwork::Nearest road = roads.nearest(near);
    const RoadProfile& profile = road.stretch->profile;
    // The section is flipped when the point is on the left, so the site lies on its right either
    // way; a point exactly on the centre line counts as left.
    const RoadSection section = road.offset > 0 ? road.section : road.section.reversed();
    // With a pavement, the plot begins at its outer edge at kerb height; without one, a verge's
    // width past the edge of the carriageway.
    const Vec3 front = profile.pavementWidth > 0 ? section.at(profile.outerWidth(), kKerbHeight)
                                                 : section.at(profile.halfWidth + kVerge);
    // Heading away from the road makes local z grow into the plot, so a turn of 180 in the
    // fittings looks back at the street.
    return fixedSite(kind, front, headingOf(rightOf(section.forward)), width, depth);
}

class Fitter {
public:
    SiteFittings fit(const std::vector<Site>& sites) && {
        for (const Site& site : sites) {
            // Must come before both calls, because `place`, `gate` and `barrier` read it. A kind
            // that neither switch lists, such as Stadium, passes through with no fittings.
            m_front = site.front;
            fitHomes(site.kind);
            fitWorkplaces(site.kind);
        }
        fixedPlace("MotoAbandonada", kAbandonedBike, 60);
        return std::move(m_fittings);
    }

private:
    // World coordinates, independent of the site's front: moving a site leaves these behind while
    // its local places follow.
    void fixedPlace(std::string name, Vec3 position, float heading) {
        m_fittings.places.push_back({std::move(name), {position, heading}});
    }
    // `x` runs across the front and `z` into the plot. In the driving school, which heads 270, a
    // turn of 180 gives 450, the same as 90.
    void place(std::string name, float x, float z, float turn = 0) {
        m_fittings.places.push_back({std::move(name), m_front.at({x, 0, z}, turn)});
    }
    void gate(std::string name, float x, float z, float width, float height, Gate::Motion motion) {
        m_fittings.gates.push_back({std::move(name), m_front.at({x, 0.02f, z}), width, height, motion});
    }
    void barrier(std::string name, float x, float z, float length) {
        m_fittings.barriers.push_back({std::move(name), m_front.at({x, 1, z}), length});
    }
    // The point is the garage's middle, so the gate sits half a depth nearer the street. Its name
    // is built from the garage's: "Garagem (1)" gets "Portao Garagem (1)".
    void garage(const std::string& name, float x, float z) {
        place(name, x, z);
        gate("Portao " + name, x, z - kGarageSize.z / 2, kGarageGateWidth, kGarageGateHeight, Gate::Motion::Tilts);
    }

    void fitHomes(SiteKind kind) {
        switch (kind) {
        case SiteKind::PlayerHouse:
            fixedPlace("CasaNascer", {354.9f, 3.37f, 482.64f}, 100);
            fixedPlace("CasaPorta", {356.6f, 3.21f, 484.9f}, 0);
            fixedPlace("CasaGuardaRoupa", {355.8f, 3.21f, 491.6f}, 0);
            garage("GaragemPoint", 6, 6.5f);
            break;
        case SiteKind::Mansion:
            fixedPlace("MansaoNascer", {612.4f, 34.9f, 685.5f}, 180);
            fixedPlace("MansaoPorta", {620.9f, 34.86f, 650.3f}, 0);
            fixedPlace("MansaoGuardaRoupa", {610.54f, 34.86f, 671.14f}, 270);
            fixedPlace("Garagem Mansao", {609.62f, 34.86f, 685.49f}, 180);
            gate("Portao Mansao", 5.4f, 10.4f, 6, 2.3f, Gate::Motion::Slides);
            break;
        // Counted from 1 in list order, so the four garage sites become (1) to (4); putting a new
        // one before them renumbers the rest. The player's own garage is not counted.
        case SiteKind::Garage: garage("Garagem (" + std::to_string(++m_garages) + ")", 0, 8); break;
        case SiteKind::FavelaSquare:
            fixedPlace("CaminhoneteDaFavela", {516, 20, 1104}, 270);
            fixedPlace("VendedorDaFavela", {545.17f, 20, 1117.17f}, 250);
            break;
        default: break;
        }
    }

    void fitWorkplaces(SiteKind kind) {
        switch (kind) {
        case SiteKind::PetrolStation:
            fixedPlace("Ponto da Vadarez", {352, 4, 578.3f}, 0);
            place("CaixaEletronico (posto)", -10.2f, 15.6f);
            break;
        case SiteKind::ChopShop:
            fixedPlace("BancadaDoDesmanche", {551.46f, 23.03f, 569.55f}, 90);
            gate("Portao Desmanche", 0, 11.4f, 5, 2.5f, Gate::Motion::Slides);
            break;
        case SiteKind::DrivingSchool:
            fixedPlace("Iniciar Aula", {188.96f, 11.33f, 48.93f}, 90);
            place("VagaDaAutoescola", -8, 62, 180);
            barrier("Cancela Autoescola", -3.6f, 8, 7);
            // The route is laid out in the site's frame but comes back already in the world, so
            // the points are moved over without going through `place`.
            for (Place& point : schoolYardPlaces(m_front)) {
                m_fittings.places.push_back(std::move(point));
            }
            break;
        case SiteKind::Bank:
            place("BancoRuvPorta", 0, 4);
            place("CaixaEletronico (banco)", 8, 5);
            break;
        case SiteKind::ChurchSquare: place("CaixaEletronico (praca)", 24, 6); break;
        case SiteKind::PoliceStation:
            // Where a released player is put: before the door, turned to the street rather than to the wall; his
            // vehicle by the yard's gate, turned so too, to ride off.
            place("DelegaciaPoint", -14, 6, 180);
            // Apart from the door, where a released player is put, so that the livery screen is not what greets him.
            place("Ponto da Viatura", 3, 5, 0);
            place("PatioPoint", 12, 4, 180);
            place("VagaDoPatio", 12, 22, 180);
            // At z 8 the barrier comes between PatioPoint, on the street side at z 4, and
            // VagaDoPatio, inside at z 22.
            barrier("Cancela Patio", 8.9f, 8, 6);
            break;
        case SiteKind::DynoShed: place("DinamometroMoto", 0, 12); break;
        case SiteKind::CarWash: place("AreaLavaRapido", -5, 13); break;
        case SiteKind::FreightDepot:
            place("Transportadora", 0, 16, 180);
            barrier("Cancela Transportadora", -4.1f, 7, 8);
            break;
        case SiteKind::ParcelWarehouse: place("PointEncomendas", 0, 10); break;
        case SiteKind::FruitStall: place("Ponto de Fruta", 0, 2.5f); break;
        case SiteKind::PowerCompany: place("EletricistaPoint", -12, 6); break;
        case SiteKind::BeachRamp: place("RampaDaPraia", 0, 4); break;
        case SiteKind::Wood:
            place("CaixaMoto", 14, 34, 25);
            place("Vaga da carretinha", 13, 13, 180);
            break;
        case SiteKind::Pasture:
            place("Pasto", 0, 25, 140);
            // Outside the fence, where a towed trailer can stop beside it.
            place("Ponto de lenha", 9, 2, 0);
            break;
        default: break;
        }
    }

    SiteFittings m_fittings;
    Placement m_front;
    int m_garages = 0;
};

} // namespace

Vec3 Gate::openPosition() const {
    // A tilting gate rises by its height less 5 cm and comes 30 cm towards the street. A sliding
    // one moves sideways by its width less 10 cm, so the 6 m mansion gate travels 5.9 m.
    return closed.toWorld(motion == Motion::Tilts ? Vec3{0, height - 0.05f, -0.3f} : Vec3{width - 0.1f, 0, 0});
}

// Fixed sites carry their own height and heading. Roadside ones take both from the road, so their
// point only has to be nearest the wanted road, on the wanted side; moving it along the road
// slides the plot.
std::vector<Site> chooseSites(const RoadNetwork& roads) {
    using enum SiteKind;
    return {
        // The game has the coordinates of these built in.
        fixedSite(PlayerHouse, {360, 3.2f, 481.2f}, 0, 22, 20),
        fixedSite(PetrolStation, {352, 4, 567.2f}, 0, 46, 31),
        fixedSite(ChopShop, {569, 23.03f, 569.55f}, 270, 24, 32),
        fixedSite(Mansion, {615, 34.86f, 707}, 180, 52, 78),
        fixedSite(DrivingSchool, {247.5f, 11.33f, 48.93f}, 270, 56, 88),
        fixedSite(FavelaSquare, {504.7f, 20, 1108}, 90, 34, 48),

        roadsideSite(roads, Stadium, {-98, 20}, 116, 146),
        roadsideSite(roads, ChurchSquare, {100, 325}, 62, 54),
        roadsideSite(roads, Bank, {100, 255}, 28, 24),
        roadsideSite(roads, PoliceStation, {177, 405}, 52, 38),
        roadsideSite(roads, DynoShed, {354, 350}, 18, 19),
        roadsideSite(roads, CarWash, {385, 403}, 26, 24),
        roadsideSite(roads, FreightDepot, {375, 230}, 48, 42),
        roadsideSite(roads, ParcelWarehouse, {305, 230}, 44, 36),
        roadsideSite(roads, FruitStall, {-168, 350}, 14, 10),
        roadsideSite(roads, PowerCompany, {140, 840}, 44, 30),
        roadsideSite(roads, Garage, {-60, 403}, 10, 13),
        roadsideSite(roads, Garage, {100, 162}, 10, 13),
        roadsideSite(roads, Garage, {100, 722}, 10, 13),
        roadsideSite(roads, Garage, {450, 1034}, 10, 13),
        roadsideSite(roads, FootballPitch, {440, 1090}, 36, 27),
        roadsideSite(roads, Lighthouse, {-600, 1015}, 22, 26),
        roadsideSite(roads, BeachRamp, {-200, 205}, 10, 34),
        roadsideSite(roads, Wood, {-280, 1020}, 46, 44),
        roadsideSite(roads, Pasture, {-62, 1022}, 76, 64),
    };
}

SiteFittings fitSites(const std::vector<Site>& sites) {
    return Fitter().fit(sites);
}

} // namespace content::town
