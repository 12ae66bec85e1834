/*
 * Simulates one patch of a soft body with position-based dynamics that include compliance.
 * Particles are pulled to anchors and tied to each other by distance constraints, while anchors
 * and rest lengths creep after strong deformation, which makes dents stay. A step goes through
 * TryBuildStepJob, Execute and FinishStep, which also decides on sleep; the write-back then
 * carries particles over to vertices. InjectImpact finds particles through a spatial hash and
 * wakes the island. Jobs hold raw pointers into the island's buffers, so these must not be
 * resized, freed or changed until the job has finished.
 */
#include "game/car/damage/deformation/Vekt_DeformationIsland.h"

#include "engine/core/Jobs.h"
#include "engine/render/MeshRenderer.h"

#include <atomic>
#include <cmath>

namespace {

using Island = Vekt_DeformationIsland;

// Counts the elements in use and not the vector's spare capacity, so the result is an estimate of
// the real memory.
template <class T> int64_t BytesOf(const std::vector<T>& buffer, int64_t elementSize) {
    return int64_t(buffer.size()) * elementSize;
}

/// The unit vector of a difference; zero when it is 1e-5 long or shorter.
Vec3 direction(Vec3 difference) {
    const float length = difference.length();
    return length > 1e-5f ? difference / length : Vec3();
}

// Caps first and then rounds up, so 5 gives 8. The hash relies on a power of two, because it picks
// a bucket with a bit mask.
int NextPowerOfTwo(int value) {
    value = std::min(value, Island::MAXIMUM_HASH_BUCKETS);
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

} // namespace

namespace {
// Islands are built on the workers too.
Static<std::atomic<uint64_t>> s_NextSerial;
} // namespace

// The atomic increment returns the new value, so islands built at the same time on different
// workers still get different serials.
uint64_t Vekt_DeformationIsland::NextSerial() {
    return ++*s_NextSerial;
}

// Multiplies as unsigned, so negative cells and overflow wrap in a defined way. The sign bit is
// kept here, unlike in HashCell, so the result may be negative.
int Island::CellKey::GetHashCode() const {
    return int(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u);
}

// Sizes and zeroes the buffers from the counts, which must be set beforehand. Calling it again
// wipes the simulation state.
void Island::Allocate() {
    // Several buffers keep at least one element even when the island has no constraints or
    // batches.
    const size_t P = size_t(particleCount), C = size_t(std::max(1, constraintCount)),
                 B = size_t(std::max(1, batchCount)), V = size_t(vertexCount), P1 = std::max<size_t>(1, P);
    hashBucketCount = NextPowerOfTwo(std::max(MINIMUM_HASH_BUCKETS, std::min(particleCount, MAXIMUM_HASH_BUCKETS)));
    const size_t H = size_t(hashBucketCount);
    particlePositions.assign(P, {});
    particlePreviousPositions.assign(P, {});
    particleAnchors.assign(P, {});
    particleAuthored.assign(P, {});
    particleBuildPositions.assign(P, {});
    constraintPairs.assign(C, {});
    constraintRestLengths.assign(C, 0);
    batchStarts.assign(B, 0);
    batchCounts.assign(B, 0);
    batchStretchCounts.assign(B, 0);
    anchorLambdas.assign(P1, 0);
    constraintLambdas.assign(C, 0);
    // One extra entry, so that bucket k can always be read as the range from start k to start k +
    // 1, the last bucket included.
    hashBucketStarts.assign(H + 1, 0);
    hashBucketCursors.assign(H, 0);
    hashParticleIndices.assign(P1, 0);
    hashVisitStamps.assign(P1, 0);
    vertexParticles.assign(V, 0);
    vertexBuildPositions.assign(V, {});
    vertexOutput.assign(V, {});
    // The job is copied when scheduled, so it hands its peak velocity back through this
    // one-element buffer.
    stepResults.assign(1, 0);
    anchorSnapshot.assign(P, {});
    restLengthSnapshot.assign(C, 0);
    positionSnapshot.assign(P, {});
    created = true;

    // The sizes are 12 bytes for a vector, 4 for a float or int and 8 for a pair. That makes 96
    // bytes a particle, 28 a vertex and 20 a constraint, with batches and the hash table on top.
    estimatedBytes = 0;
    for (const auto* buffer :
         {&particlePositions, &particlePreviousPositions, &particleAnchors, &particleAuthored, &particleBuildPositions,
          &vertexBuildPositions, &vertexOutput, &anchorSnapshot, &positionSnapshot})
        estimatedBytes += BytesOf(*buffer, 12);
    for (const auto* buffer :
         {&constraintRestLengths, &anchorLambdas, &constraintLambdas, &stepResults, &restLengthSnapshot})
        estimatedBytes += BytesOf(*buffer, 4);
    for (const auto* buffer : {&batchStarts, &batchCounts, &batchStretchCounts, &hashBucketStarts, &hashBucketCursors,
                               &hashParticleIndices, &hashVisitStamps, &vertexParticles})
        estimatedBytes += BytesOf(*buffer, 4);
    estimatedBytes += BytesOf(constraintPairs, 8);
}

// Restarts both timers, so each new hit gives the island its full awake time again. A frozen
// island stays asleep.
void Island::Wake() {
    if (frozen) return;
    awake = true;
    settleAccumulator = awakeAccumulator = 0;
}

void Island::ForceSleep() {
    awake = false;
    settleAccumulator = awakeAccumulator = 0;
    maxVelocity = 0;
    // Velocity exists only as the difference between the two position buffers. Making them equal
    // removes it, or the old motion would go on at the next wake.
    if (created) particlePreviousPositions = particlePositions;
}

// The step.

bool Island::TryBuildStepJob(const SolveParams& params, IslandStepJob& job) {
    // Clears the job first, so a refusal leaves no pointers from an earlier build in it.
    job = {};
    if (!created || !awake || frozen) return false;
    const int substeps = std::max(1, params.substeps);
    const float subDeltaTime = params.deltaTime / float(substeps);
    // Written as a negation so that a step time that is not a number is refused along with zero
    // and negative ones.
    if (!(subDeltaTime > 0)) return false;
    // Turns compliance into the solver's alpha. A step of 0.02 s in 4 substeps gives 0.005 s and k
    // = 40000, so a compliance of 1e-5 becomes an alpha of 0.4.
    const float k = 1 / (subDeltaTime * subDeltaTime);
    job.positions = particlePositions.data();
    job.previousPositions = particlePreviousPositions.data();
    job.anchors = particleAnchors.data();
    job.authored = particleAuthored.data();
    job.pairs = constraintPairs.data();
    job.restLengths = constraintRestLengths.data();
    job.batchStarts = batchStarts.data();
    job.batchCounts = batchCounts.data();
    job.batchStretchCounts = batchStretchCounts.data();
    job.anchorLambdas = anchorLambdas.data();
    job.constraintLambdas = constraintLambdas.data();
    job.results = stepResults.data();
    job.particleCount = particleCount;
    job.constraintCount = constraintCount;
    job.batchCount = batchCount;
    job.substeps = substeps;
    job.iterations = std::max(1, params.iterations);
    job.subDeltaTime = subDeltaTime;
    // This is the share of motion kept per substep: 1 keeps all of it and 0 stops the particle.
    job.damping = math::clamp01(params.velocityDamping);
    // A scale of zero or less counts as 1, so an unset scale doesn't make the anchors rigid.
    job.anchorAlpha = std::max(params.anchorCompliance, 0.0f) *
                      (params.anchorComplianceScale > 0 ? params.anchorComplianceScale : 1) * k;
    job.stretchAlpha = std::max(params.stretchCompliance, 0.0f) * k;
    job.bendAlpha = std::max(params.bendCompliance, 0.0f) * k;
    job.plasticYield = params.plasticYield;
    job.plasticRate = math::clamp01(params.plasticRate);
    job.maximumDamage = params.maximumDamage;
    job.applyPlasticity = !params.suspendPlasticity;
    return true;
}

// Each substep predicts positions, projects the constraints, then applies plastic flow and the
// damage limit. Plasticity must come after the projections, since it works on the deformation they
// leave over.
void Island::IslandStepJob::Execute() const {
    for (int substep = 0; substep < substeps; ++substep) {
        // The prediction repeats the last substep's movement, scaled by damping. No outside force
        // is added, so motion comes from impacts and from the constraints.
        for (int i = 0; i < particleCount; ++i) {
            const Vec3 oldPrevious = previousPositions[i];
            previousPositions[i] = positions[i];
            positions[i] = positions[i] + (positions[i] - oldPrevious) * damping;
        }
        // The multipliers add up over the iterations of one substep only. Carrying them into the
        // next would count old corrections against new errors.
        std::fill_n(anchorLambdas, particleCount, 0.0f);
        std::fill_n(constraintLambdas, constraintCount, 0.0f);
        for (int iteration = 0; iteration < iterations; ++iteration) {
            ProjectAnchors();
            // Each batch stores its stretch constraints first and its bend constraints after them.
            // All stretch ranges are projected before any bend range, each group with its own
            // alpha.
            for (int batch = 0; batch < batchCount; ++batch)
                ProjectDistances(batchStarts[batch], batchStarts[batch] + batchStretchCounts[batch], stretchAlpha);
            for (int batch = 0; batch < batchCount; ++batch)
                ProjectDistances(batchStarts[batch] + batchStretchCounts[batch],
                                 batchStarts[batch] + batchCounts[batch], bendAlpha);
        }
        if (applyPlasticity && plasticRate > 0) ApplyPlasticity();
        if (maximumDamage > 0) ClampToAuthored();
    }
    results[0] = MeasureAndRecover();
}

// Pulls each particle towards its anchor, which doesn't move itself, hence the 1 in the divisor.
// At a distance of 0.1, alpha 0 puts the particle on the anchor. Alpha 1 moves it 0.05, and the
// next iteration adds nothing, as the stored multiplier balances the rest.
void Island::IslandStepJob::ProjectAnchors() const {
    for (int i = 0; i < particleCount; ++i) {
        const Vec3 d = positions[i] - anchors[i];
        const float c = d.length();
        // Too short to give a direction, and dividing by it could blow up.
        if (c < MINIMUM_PROJECTION_LENGTH) continue;
        const float deltaLambda = (-c - anchorAlpha * anchorLambdas[i]) / (anchorAlpha + 1);
        anchorLambdas[i] += deltaLambda;
        positions[i] += d / c * deltaLambda;
    }
}

void Island::IslandStepJob::ProjectDistances(int first, int end, float alpha) const {
    for (int j = first; j < end; ++j) {
        const ConstraintPair pair = pairs[j];
        const Vec3 d = positions[pair.particleA] - positions[pair.particleB];
        const float c = d.length();
        if (c < MINIMUM_PROJECTION_LENGTH) continue;
        const float deltaLambda = (-(c - restLengths[j]) - alpha * constraintLambdas[j]) / (alpha + 2);
        constraintLambdas[j] += deltaLambda;
        const Vec3 push = d / c * deltaLambda;
        positions[pair.particleA] += push;
        positions[pair.particleB] -= push;
    }
}

// Makes deformation beyond the yield permanent at the given rate. A particle 0.05 from its anchor,
// with yield 0.02 and rate 0.5, draws the anchor 0.015 closer.
void Island::IslandStepJob::ApplyPlasticity() const {
    const float yield = std::max(plasticYield, 0.0f);
    for (int i = 0; i < particleCount; ++i) {
        const Vec3 offset = positions[i] - anchors[i];
        const float d = offset.length();
        if (d <= yield || d < MINIMUM_PROJECTION_LENGTH)
            previousPositions[i] = positions[i];
        else
            anchors[i] += offset / d * ((d - yield) * plasticRate);
    }
    for (int j = 0; j < constraintCount; ++j) {
        // Positive when stretched, negative when squeezed, and the rest length follows in either
        // direction. Length 1.1 against rest 1, with the same yield and rate, gives a new rest
        // length of 1.04.
        const float s = (positions[pairs[j].particleA] - positions[pairs[j].particleB]).length() - restLengths[j];
        if (math::abs(s) > yield) restLengths[j] += (s > 0 ? 1.0f : -1.0f) * (math::abs(s) - yield) * plasticRate;
    }
}

// Keeps anchors and particles within a ball of radius maximumDamage around their authored place.
// The caller skips this for a limit of zero or less, which therefore means no limit.
void Island::IslandStepJob::ClampToAuthored() const {
    const float m = maximumDamage, m2 = m * m;
    for (int i = 0; i < particleCount; ++i) {
        if ((anchors[i] - authored[i]).lengthSquared() > m2)
            anchors[i] = authored[i] + direction(anchors[i] - authored[i]) * m;
        // Setting the previous position too takes away the velocity that would push the particle
        // straight out again.
        if ((positions[i] - authored[i]).lengthSquared() > m2)
            positions[i] = previousPositions[i] = authored[i] + direction(positions[i] - authored[i]) * m;
    }
}

// Returns the highest speed over the last substep, which FinishStep compares with the sleep
// velocity.
float Island::IslandStepJob::MeasureAndRecover() const {
    float peak = 0;
    for (int i = 0; i < particleCount; ++i) {
        // Also false for a position that is not a number.
        if (positions[i].lengthSquared() < MAXIMUM_SANE_SQR_DISTANCE) {
            peak = std::max(peak, (positions[i] - previousPositions[i]).length() / subDeltaTime);
        } else {
            // A particle that has run away returns to its authored place together with its anchor.
            // Otherwise the anchor could drag it off again. It adds nothing to the peak.
            positions[i] = previousPositions[i] = anchors[i] = authored[i];
        }
    }
    return peak;
}

// Only starts the solve. After the handle completes, FinishStep must be called with the same
// parameters, or the version, timers and sleep state stay behind the positions.
bool Island::ScheduleStep(const SolveParams& params, Vekt_JobHandle& handle) {
    handle = {};
    IslandStepJob job;
    if (!TryBuildStepJob(params, job)) return false;
    handle = Vekt_JobHandle::Schedule([job] { job.Execute(); });
    return true;
}

// Does the whole step on the calling thread, including FinishStep, so it needs no follow-up call.
bool Island::Step(const SolveParams& params) {
    IslandStepJob job;
    if (!TryBuildStepJob(params, job)) return false;
    job.Execute();
    FinishStep(params);
    return true;
}

void Island::FinishStep(const SolveParams& params) {
    if (!created) return;
    maxVelocity = stepResults[0];
    // Tells EnsureSpatialHash that the particles have moved and the buckets are out of date.
    positionsVersion += 1;
    awakeAccumulator += params.deltaTime;
    // The quiet time must be unbroken: a single step at or above the sleep velocity starts the
    // count again.
    if (maxVelocity < params.sleepVelocity)
        settleAccumulator += params.deltaTime;
    else
        settleAccumulator = 0;
    // Sleeps once quiet for long enough, or after the maximum awake time even while still moving,
    // unless that timeout is suspended. A settle time of zero or less sends the island to sleep
    // after each step.
    if (settleAccumulator >= std::max(params.settleTime, 0.0f) ||
        (!params.suspendAwakeTimeout && awakeAccumulator >= std::max(params.maxAwakeTime, 0.0f)))
        ForceSleep();
}

// The write-back.

bool Island::TryBuildWriteBackJob(IslandWriteBackJob& job) {
    job = {};
    // An island without vertices has nothing to write, so callers must treat false as no work.
    if (!created || vertexCount < 1) return false;
    job.positions = particlePositions.data();
    job.buildPositions = particleBuildPositions.data();
    job.vertexParticles = vertexParticles.data();
    job.vertexBuildPositions = vertexBuildPositions.data();
    job.output = vertexOutput.data();
    return true;
}

// With nothing to write it returns the dependency itself, so the caller can wait on the result in
// either case.
Vekt_JobHandle Island::ScheduleWriteBack(const Vekt_JobHandle& dependency) {
    IslandWriteBackJob job;
    if (!TryBuildWriteBackJob(job)) return dependency;
    // Rounds up so the last, shorter group isn't lost. If a group held 256 vertices, 1000 would
    // make 4 items, the last with 232.
    const int count = vertexCount, items = (count + WRITE_BACK_INNER_BATCH - 1) / WRITE_BACK_INNER_BATCH;
    return Vekt_JobHandle::Schedule(
        [job, count, items] {
            Jobs::parallelFor(items, [&](int item) {
                const int end = std::min(count, (item + 1) * WRITE_BACK_INNER_BATCH);
                for (int vertex = item * WRITE_BACK_INNER_BATCH; vertex < end; ++vertex) job.Execute(vertex);
            });
        },
        dependency);
}

// Computes the vertices now, on the calling thread. The target must already have the island's
// vertex count, which catches a mesh that doesn't match.
bool Island::WriteBack(std::vector<Vec3>& target) {
    IslandWriteBackJob job;
    if (!created || int(target.size()) != vertexCount || !TryBuildWriteBackJob(job)) return false;
    for (int vertex = 0; vertex < vertexCount; ++vertex) job.Execute(vertex);
    target = vertexOutput;
    return true;
}

// Copies the result of an earlier write-back without computing anything, so a scheduled one must
// have completed first.
bool Island::CopyWriteBackTo(std::vector<Vec3>& target) const {
    if (!created || int(target.size()) != vertexCount) return false;
    std::copy(vertexOutput.begin(), vertexOutput.end(), target.begin());
    return true;
}

// Impacts and the spatial hash.

bool Island::InjectImpact(Vec3 worldPoint, Vec3 worldNormal, float radius, float speed, float stepTime) {
    // The negated comparisons also refuse values that are not numbers, which would otherwise
    // spread through the particles.
    if (!created || !meshFilter || !(stepTime > 0) || !(speed > 0) || !(radius > 0) || frozen) return false;
    const Transform& space = *meshFilter->transform();
    // Particles live in the mesh's local space, so the hit is brought there before any distance is
    // taken.
    const Vec3 point = space.inverseTransformPoint(worldPoint);
    const Vec3 localNormal = space.inverseTransformDirection(worldNormal);
    const float normalLength = localNormal.length();
    if (normalLength < MINIMUM_PROJECTION_LENGTH) return false;
    const Vec3 n = localNormal / normalLength;

    // With cells as wide as the radius, the 27 cells around the point hold every particle the hit
    // can reach.
    EnsureSpatialHash(radius);
    const int stamp = NextVisitStamp();
    const double inverseCell = 1.0 / double(hashCellSize);
    const int cx = FloorToCell(point.x, inverseCell), cy = FloorToCell(point.y, inverseCell),
              cz = FloorToCell(point.z, inverseCell);
    const int mask = hashBucketCount - 1;
    const float radius2 = radius * radius;
    bool hit = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                const int bucket = HashCell(cx + dx, cy + dy, cz + dz) & mask;
                for (int slot = hashBucketStarts[size_t(bucket)]; slot < hashBucketStarts[size_t(bucket) + 1]; ++slot) {
                    const int particle = hashParticleIndices[size_t(slot)];
                    // Different cells can share a bucket, so the loop may read one bucket twice.
                    // The stamp keeps a particle from being pushed more than once per impact.
                    if (hashVisitStamps[size_t(particle)] == stamp) continue;
                    hashVisitStamps[size_t(particle)] = stamp;
                    const float distance2 = (particlePositions[size_t(particle)] - point).lengthSquared();
                    // A bucket can also hold particles from far cells, so the real distance
                    // decides.
                    if (distance2 > radius2) continue;
                    const float t = 1 - std::sqrt(distance2) / radius;
                    // A smooth falloff, 1 at the centre and 0 at the radius. At half the radius t
                    // = 0.5 gives 0.25 * 2 = 0.5, so speed 10 over 0.005 s adds 0.025.
                    const float w = t * t * (3 - 2 * t) * speed * stepTime;
                    // Moving the previous position back along the normal adds velocity forwards
                    // along it. The current positions don't change, so the hash stays valid for
                    // further impacts.
                    particlePreviousPositions[size_t(particle)] -= n * w;
                    hit = true;
                }
            }
    if (!hit) return false;
    Wake();
    return true;
}

// Rebuilds only if the particles moved or the cell size differs. Impacts of one radius between two
// steps thus share a build, while changing radii force a new one.
void Island::EnsureSpatialHash(float cellSize) {
    if (hashBuilt && hashPositionsVersion == positionsVersion && hashCellSize == cellSize) return;
    BuildSpatialHash(cellSize);
}

// A counting sort: count the particles per bucket, turn the counts into start offsets, then place
// each index. It reuses the allocated buffers.
void Island::BuildSpatialHash(float cellSize) {
    if (!created) return;
    const int H = hashBucketCount, mask = H - 1;
    const double inverseCell = 1.0 / double(cellSize);
    std::fill(hashBucketCursors.begin(), hashBucketCursors.end(), 0);
    for (int i = 0; i < particleCount; ++i)
        hashBucketCursors[size_t(BucketOf(particlePositions[size_t(i)], inverseCell, mask))] += 1;
    int start = 0;
    // Counts of 2, 0 and 3 become starts 0, 2 and 2, with 5 as the closing entry.
    for (int k = 0; k < H; ++k) {
        hashBucketStarts[size_t(k)] = start;
        start += hashBucketCursors[size_t(k)];
    }
    hashBucketStarts[size_t(H)] = particleCount;
    // From here on the cursors hold the next free slot of each bucket instead of its count.
    std::copy_n(hashBucketStarts.begin(), H, hashBucketCursors.begin());
    for (int i = 0; i < particleCount; ++i) {
        int& cursor = hashBucketCursors[size_t(BucketOf(particlePositions[size_t(i)], inverseCell, mask))];
        hashParticleIndices[size_t(cursor++)] = i;
    }
    hashCellSize = cellSize;
    hashBuilt = true;
    hashPositionsVersion = positionsVersion;
    hashBuildCount += 1;
}

int Island::NextVisitStamp() {
    // Restarts before the counter can overflow. The stamps must be cleared with it, or old ones
    // could match new numbers and hide particles. The first stamp afterwards is 1, so a cleared 0
    // doesn't match.
    if (hashVisitCounter > 2147483645) {
        std::fill_n(hashVisitStamps.begin(), std::min<size_t>(size_t(particleCount), hashVisitStamps.size()), 0);
        hashVisitCounter = 0;
    }
    return ++hashVisitCounter;
}

// Must pick cells and buckets exactly as InjectImpact does, or impacts would search the wrong
// buckets.
int Island::BucketOf(Vec3 position, double inverseCell, int mask) {
    return HashCell(FloorToCell(position.x, inverseCell), FloorToCell(position.y, inverseCell),
                    FloorToCell(position.z, inverseCell)) &
           mask;
}

// Clears the sign bit after mixing the coordinates as unsigned numbers, so the result is not
// negative.
int Island::HashCell(int x, int y, int z) {
    return int((uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u) & 2147483647u);
}

// Rounds down and not towards zero, so -0.5 lands in cell -1 and the cells on both sides of zero
// stay apart. The clamp keeps the conversion to int, and the neighbour offsets, in range.
int Island::FloorToCell(float value, double inverseCell) {
    const double scaled = double(value) * inverseCell;
    if (std::isnan(scaled)) return 0;
    return int(std::floor(std::clamp(scaled, -1e9, 1e9)));
}

// Repair and re-seeding.

void Island::RestRestLengthsTo(std::span<const Vec3> positions) {
    // Takes the distances in the given shape as the new rest lengths, so that shape is free of
    // strain.
    for (int j = 0; j < constraintCount; ++j)
        constraintRestLengths[size_t(j)] = (positions[size_t(constraintPairs[size_t(j)].particleA)] -
                                            positions[size_t(constraintPairs[size_t(j)].particleB)])
                                               .length();
}

// Aims anchors and rest lengths at the authored shape and leaves the movement itself to the
// following steps.
void Island::BeginRepair() {
    if (!created || frozen) return;
    // Only the first call saves the state. A repeated call would otherwise store the half-repaired
    // shape and lose the damage to return to.
    if (!hasRepairSnapshot) {
        anchorSnapshot = particleAnchors;
        positionSnapshot = particlePositions;
        restLengthSnapshot = constraintRestLengths;
        hasRepairSnapshot = true;
    }
    particleAnchors = particleAuthored;
    RestRestLengthsTo(particleAuthored);
    Wake();
}

// Undoes a repair and uses up the snapshot. Previous positions aren't saved, because ForceSleep
// sets them from the restored ones.
bool Island::RestoreRepairSnapshot() {
    if (!created || !hasRepairSnapshot) return false;
    particleAnchors = anchorSnapshot;
    particlePositions = positionSnapshot;
    constraintRestLengths = restLengthSnapshot;
    hasRepairSnapshot = false;
    positionsVersion += 1;
    ForceSleep();
    return true;
}

// Jumps to the authored shape in one go and drops the snapshot, so the repair can't be undone
// afterwards.
bool Island::SnapToAuthored() {
    if (!created || frozen) return false;
    particlePositions = particlePreviousPositions = particleAnchors = particleAuthored;
    RestRestLengthsTo(particleAuthored);
    hasRepairSnapshot = false;
    positionsVersion += 1;
    ForceSleep();
    return true;
}

// Dropping the snapshot also means RestoreRepairSnapshot can't move a frozen island. Stepping,
// waking, impacts and repairs check the flag themselves.
void Island::Freeze() {
    hasRepairSnapshot = false;
    frozen = true;
    ForceSleep();
}

// Places each particle at the mean of its vertices: two at x = 1 and x = 3 give 2. A particle
// without vertices stays at the origin, and the count test avoids dividing by zero.
void Island::SeedParticlesFromVertices(std::span<const Vec3> vertices, std::vector<int>& counts,
                                       std::vector<Vec3>& destination) const {
    std::fill(destination.begin(), destination.end(), Vec3());
    counts.assign(size_t(particleCount), 0);
    for (size_t v = 0; v < vertices.size() && v < vertexParticles.size(); ++v) {
        const size_t particle = size_t(vertexParticles[v]);
        destination[particle] += vertices[v];
        counts[particle] += 1;
    }
    for (size_t p = 0; p < destination.size(); ++p)
        if (counts[p] > 1) destination[p] /= float(counts[p]);
}

// Adopts a loaded shape as the present state while the authored shape stays the target of repairs.
// Both arrays must match the vertex count, and nothing is changed if they don't.
bool Island::RebindToLoadedState(const std::vector<Vec3>* authoredVertices, const std::vector<Vec3>* currentVertices) {
    if (!created || !authoredVertices || !currentVertices || int(authoredVertices->size()) != vertexCount ||
        int(currentVertices->size()) != vertexCount)
        return false;
    std::vector<int> counts;
    SeedParticlesFromVertices(*authoredVertices, counts, particleAuthored);
    SeedParticlesFromVertices(*currentVertices, counts, particlePositions);
    // Particle and vertex build positions must be replaced together, as the write-back takes both
    // as its reference.
    particlePreviousPositions = particleAnchors = particleBuildPositions = particlePositions;
    vertexBuildPositions = *currentVertices;
    RestRestLengthsTo(particlePositions);
    hasRepairSnapshot = false;
    hashBuilt = false;
    positionsVersion += 1;
    ForceSleep();
    return true;
}

// An island without particles or buffers counts as undamaged. The squared comparison spares a root
// per particle, and the first one too far out ends the search.
bool Island::IsWithinAuthored(float tolerance) const {
    if (!created || particleCount == 0) return true;
    const float tolerance2 = tolerance * tolerance;
    for (int i = 0; i < particleCount; ++i)
        if ((particlePositions[size_t(i)] - particleAuthored[size_t(i)]).lengthSquared() > tolerance2) return false;
    return true;
}

float Island::MaxDisplacementFromAuthored() const {
    float largest = 0;
    if (!created) return largest;
    for (int i = 0; i < particleCount; ++i)
        largest = std::max(largest, (particlePositions[size_t(i)] - particleAuthored[size_t(i)]).length());
    return largest;
}

void Island::Dispose() {
    // Swapping with an empty temporary gives the memory back, whereas clear would keep the
    // capacity.
    const auto SafeDispose = [](auto& buffer) { std::decay_t<decltype(buffer)>().swap(buffer); };
    SafeDispose(particlePositions), SafeDispose(particlePreviousPositions), SafeDispose(particleAnchors);
    SafeDispose(particleAuthored), SafeDispose(particleBuildPositions), SafeDispose(constraintPairs);
    SafeDispose(constraintRestLengths), SafeDispose(batchStarts), SafeDispose(batchCounts),
        SafeDispose(batchStretchCounts);
    SafeDispose(anchorLambdas), SafeDispose(constraintLambdas), SafeDispose(hashBucketStarts),
        SafeDispose(hashBucketCursors);
    SafeDispose(hashParticleIndices), SafeDispose(hashVisitStamps), SafeDispose(vertexParticles);
    SafeDispose(vertexBuildPositions), SafeDispose(vertexOutput), SafeDispose(stepResults), SafeDispose(anchorSnapshot);
    SafeDispose(restLengthSnapshot), SafeDispose(positionSnapshot);
    // Most methods test this flag first, so they refuse work once the buffers are gone.
    created = false;
    awake = false;
    maxVelocity = 0;
    estimatedBytes = 0;
    hashBuilt = false;
    hashBucketCount = 0;
    hasRepairSnapshot = false;
    hashCellSize = 0;
    hashPositionsVersion = -1;
    settleAccumulator = awakeAccumulator = 0;
}
