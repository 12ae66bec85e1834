/*
 * Each late update sets the fork legs on the front axle and turns the swing arm from its rest
 * direction to the rear axle's current one, so bind() has to run while the bike still stands in
 * its modelled pose.
 */
#include "content/bikes/BikeLinkage.h"

#include "content/bikes/BikeDimensions.h"

namespace content {

void BikeLinkage::bind() {
    m_frontWheel = transform()->findDeep(bikeNode::kFrontWheel);
    m_forkLegs = transform()->findDeep(bikeNode::kForkLegs);
    m_rearWheel = transform()->findDeep(bikeNode::kRearWheel);
    m_swingArm = transform()->findDeep(bikeNode::kSwingArm);
    m_restArm = rearAxleFromPivot();
}

void BikeLinkage::onLateUpdate() {
    if (m_frontWheel && m_forkLegs) m_forkLegs->setLocalPosition(frontAxle());
    if (m_rearWheel && m_swingArm) m_swingArm->setLocalRotation(Quat::fromTo(m_restArm, rearAxleFromPivot()));
}

Vec3 BikeLinkage::frontAxle() const {
    return m_forkLegs->parent()->inverseTransformPoint(m_frontWheel->position());
}

Vec3 BikeLinkage::rearAxleFromPivot() const {
    const Vec3 axle = m_swingArm->parent()->inverseTransformPoint(m_rearWheel->position());
    // Without x both directions lie in the side plane, and the arm turns about its hinge alone.
    return (axle - m_swingArm->localPosition()).withX(0);
}

} // namespace content
