#pragma once

#include "game/car/replay/RecordedClip.h"

/// Every recorded drive: the shipped ones, those on disk, and those saved in this run.
class Vekt_Records : public Resource {
public:
    /// Null when the resource is missing. The first call merges the clips on disk.
    static Asset<Vekt_Records> Instance();

    /// Adds the clips on disk whose names are new.
    void MergeDiskRecords();

    std::vector<std::shared_ptr<const RecordedClip>> records;
};
