#pragma once
// The camera rig: its root follows the ship in every physics step, the camera inside glides
// between the hangar, run and finish stations, and a shake adds impact.

#include <vector>

#include "framework/Singleton.h"

enum class CameraState : int32_t { Idle = 0, Run = 1, Finish = 2 };
ORBIT_ENUM_NAMES(CameraState, "Idle", "Run", "Finish");

class EX_CameraManager : public Singleton<EX_CameraManager> {
    ORBIT_COMPONENT(EX_CameraManager)
public:
    CameraState currentCameraState = CameraState::Idle;
    bool canFollow = true;
    orbit::Ref<orbit::Transform> CameraParent;  // the rig's root
    orbit::Ref<orbit::Transform> Camera;        // the camera inside the rig
    orbit::Ref<orbit::Transform> target;        // what the rig follows
    float smoothedSpeed = 0.35f;  // fraction of the remaining distance closed per physics step
    // One marker per station, indexed by the state's value: the camera's local pose there.
    std::vector<orbit::Ref<orbit::Transform>> CameraPositions;

    void Start() override;
    void FixedUpdate() override;
    void ChangeCamState(CameraState state, float time);
    void CamShake(float duration, float strength, int vibrato, int randomness);

    void fields(orbit::FieldVisitor& v) override;
    void methods(orbit::MethodVisitor& m) override;
};
