#pragma once
// The soldier's biped as its skeleton file holds it: skeleton files have z
// up (the soldier's root turn stands them up), so bones above their parent
// lie along -z. The spine chain is spine, spine + 1, spine + 2, and the head
// is spine + 5, as the soldier's posing expects.
#include <vector>

#include "support/SkeletonFileWriter.h"

namespace vhtest {

inline std::vector<StoredSkeletonBone> soldierBiped()
{
    return {placedBone("Bip01", 0xFFFF, 0, 0, -0.9f),        placedBone("Bip01 Spine", 0, 0, 0, -0.1f),
            placedBone("Bip01 Spine1", 1, 0, 0, -0.15f),     placedBone("Bip01 Spine2", 2, 0, 0, -0.15f),
            placedBone("Bip01 Neck", 3, 0, 0, -0.2f),        placedBone("Bip01 R UpperArm", 3, 0.2f, 0, -0.15f),
            placedBone("Bip01 Head", 4, 0, 0, -0.1f),        placedBone("Bip01 R Forearm", 5, 0.3f, 0, 0),
            placedBone("Bip01 R Hand", 7, 0.25f, 0, 0),      placedBone("Bip01 L UpperArm", 3, -0.2f, 0, -0.15f),
            placedBone("Bip01 L Forearm", 9, -0.3f, 0, 0),   placedBone("Bip01 L Hand", 10, -0.25f, 0, 0),
            placedBone("Bip01 L Thigh", 0, -0.1f, 0, 0.05f), placedBone("Bip01 L Calf", 12, 0, 0, 0.45f),
            placedBone("Bip01 R Thigh", 0, 0.1f, 0, 0.05f),  placedBone("Bip01 R Calf", 14, 0, 0, 0.45f)};
}

} // namespace vhtest
