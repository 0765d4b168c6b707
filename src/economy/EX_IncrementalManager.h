#pragma once
// The upgrade panel's manager. Until the upgrades are built, it only answers the balance's
// request to refresh the upgrade buttons, which have nothing to show yet.

#include "framework/Singleton.h"

class EX_IncrementalManager : public Singleton<EX_IncrementalManager> {
    ORBIT_COMPONENT(EX_IncrementalManager)
public:
    // Refreshes the affordability of the upgrade buttons; the panel has no buttons yet.
    void SetIncrementalButtons() { ++refreshCount; }
    int refreshCount = 0;

    void fields(orbit::FieldVisitor& v) override { v("refreshCount", refreshCount); }
};
