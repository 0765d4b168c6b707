/*
 * Draws integers, floats and points from one shared generator, so each draw moves the sequence on
 * for every later caller. The values all come down to NextU32, and InitState restarts the sequence
 * from a seed.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace orbit {
namespace {

// xoshiro128** seeded through splitmix32: small, fast, and the same on every platform.
struct Generator {
    uint32_t s[4];
    uint32_t seed = 0;
    void Seed(uint32_t v) {
        seed = v;
        uint32_t z = v;
        // Each mixing step is reversible and the four inputs differ, so the four words differ too.
        // The state therefore cannot be all zero, where the generator would be stuck.
        for (uint32_t& word : s) {
            z += 0x9e3779b9u;
            uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85ebca6bu;
            x = (x ^ (x >> 13)) * 0xc2b2ae35u;
            word = x ^ (x >> 16);
        }
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x;
        x.Seed(0x5eed);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Gen().Seed(seed);
}
uint32_t Random::seed() {
    return Gen().seed;
}
uint32_t Random::NextU32() {
    return Gen().Next();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened before subtracting, since max - min can overflow an int.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Scales the draw by keeping the high part of the product. For Range(1, 7) the span is 6: a
    // draw of 0x80000000 gives 3 and so returns 4, and the largest draw gives 5 and so returns 6.
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // The divisor is the largest possible draw, so exactly 1 can be reached.
    return float(double(NextU32()) / 4294967295.0);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float len = glm::length(p);
        // A point this close to the centre is redrawn, because dividing by a length near zero
        // gives no dependable direction.
        if (len > 1e-4f)
            return p / len;
    }
}

}  // namespace orbit
