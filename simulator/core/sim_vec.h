/*
 * Provides the vector arithmetic and the degree-based angle helpers that the simulation code
 * builds on. Angles are degrees at the interface and become radians only inside the trigonometric
 * calls; they grow from the x axis towards positive y.
 */
#pragma once

#include <cmath>

// A plain 2D vector in metres (or metres per cycle) for the simulator's hot loops.
struct Sim_Vec {
    double x = 0.0;
    double y = 0.0;

    Sim_Vec() = default;
    Sim_Vec(double x_, double y_) : x(x_), y(y_) {}

    Sim_Vec operator+(const Sim_Vec& o) const { return {x + o.x, y + o.y}; }
    Sim_Vec operator-(const Sim_Vec& o) const { return {x - o.x, y - o.y}; }
    Sim_Vec operator*(double k) const { return {x * k, y * k}; }
    Sim_Vec& operator+=(const Sim_Vec& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Sim_Vec& operator*=(double k) {
        x *= k;
        y *= k;
        return *this;
    }
    double length() const { return std::sqrt(x * x + y * y); }
    double length2() const { return x * x + y * y; }
    // Direction in degrees, (-180, 180]; 0 for the null vector.
    double direction_deg() const;
    static Sim_Vec polar_deg(double length, double deg);
};

constexpr double SIM_PI = 3.14159265358979323846;
constexpr double SIM_RAD_TO_DEG = 180.0 / SIM_PI;
constexpr double SIM_DEG_TO_RAD = SIM_PI / 180.0;

// Brings an angle in degrees into (-180, 180].
inline double sim_normalize_deg(double deg) {
    // Angles already in range skip fmod and come back unchanged. fmod keeps the sign of its input,
    // hence the two corrections: 190 becomes -170, -190 becomes 170, and -180 becomes 180.
    if (deg > 180.0 || deg <= -180.0) {
        deg = std::fmod(deg, 360.0);
        if (deg > 180.0)
            deg -= 360.0;
        else if (deg <= -180.0)
            deg += 360.0;
    }
    return deg;
}

inline double Sim_Vec::direction_deg() const {
    // Without this test atan2 could return 180 degrees for a zero vector whose x is -0.0.
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return std::atan2(y, x) * SIM_RAD_TO_DEG;
}

inline Sim_Vec Sim_Vec::polar_deg(double length, double deg) {
    const double r = deg * SIM_DEG_TO_RAD;
    return {length * std::cos(r), length * std::sin(r)};
}
