/*
 * Copies a joint's setup and its object's local place, and writes them back later; GetProperties
 * must run before SetProperties.
 */
#include "game/car/util/Vekt_Joint.h"

#include "engine/physics/Joint.h"

void Vekt_Joint::GetProperties(const Joint& joint) {
    connectedBody = joint.connectedBody();
    settings = joint.settings();
    orgLocalPosition = joint.transform()->localPosition();
    orgLocalRotation = joint.transform()->localRotation();
    orgParent = joint.transform()->parent();
}

// The parent goes first, because the saved pose is relative to it.
void Vekt_Joint::SetProperties(Joint& joint) const {
    joint.transform()->setParent(orgParent);
    joint.transform()->setLocalPose(orgLocalPosition, orgLocalRotation);
    joint.setConnectedBody(connectedBody);
    joint.setSettings(settings);
}

// Changes only the live joint; the saved settings keep their own motions.
void Vekt_Joint::LockPart(Joint& joint) {
    joint.setAllMotions(JointMotion::Locked);
}

void Vekt_Joint::LoosePart(Joint& joint) {
    joint.setAllMotions(JointMotion::Free);
}
