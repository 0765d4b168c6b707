#pragma once
// The data of a money pickup of the level-end flight: what it gives and which of the planet's
// three pickups it is (its collected flag is "Money" + Index + "Collected").

#include "platform/core/Component.h"

class EndMoney : public orbit::Component {
    ORBIT_COMPONENT(EndMoney)
public:
    float Money = 0;
    int Index = 0;  // 0, 1 or 2

    void fields(orbit::FieldVisitor& v) override {
        v("Money", Money);
        v("Index", Index);
    }
};
