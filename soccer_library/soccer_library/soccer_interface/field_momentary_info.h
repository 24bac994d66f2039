// Estimated values that carry a validity flag, as stored in world snapshots.
#pragma once

#include "angle.h"
#include "d2_region.h"
#include "d2_vector.h"
#include "range.h"
#include "s_basic.h"

// A position or velocity estimate: the guaranteed set and the best point.
class Region_Info {
private:
    // While false, the region and the point are only placeholders or leftovers, yet both stay
    // readable, so callers must ask valid() first.
    bool have_info;
    D2_Region r;
    D2_Vector p;

public:
    Region_Info() : have_info(false), r(), p(0.0, 0.0) {}
    Region_Info(const D2_Region& region, const D2_Vector& point)
        : have_info(true), r(region), p(point) {}

    bool valid() const { return have_info; }
    const D2_Region& region() const { return r; }
    const D2_Vector& point() const { return p; }

    // Nothing here checks that the point lies in the region; keeping the two consistent is up to
    // the caller.
    void set(const D2_Region& region, const D2_Vector& point) {
        have_info = true;
        r = region;
        p = point;
    }
    // The validity flag is copied too, so passing an invalid estimate makes this one invalid.
    void set(const Region_Info& info) { *this = info; }
    // Only the flag falls: point() still returns the last value set, whereas assigning a fresh
    // Region_Info() puts it back to the origin.
    void reset() { have_info = false; }
};

// A direction estimate: the guaranteed interval and the best angle.
class Angle_Info {
private:
    bool have_info;
    Angle_Range r;
    Angle p;

public:
    Angle_Info() : have_info(false), r(Angle(), Angle()), p() {}
    Angle_Info(const Angle_Range& range, const Angle& point)
        : have_info(true), r(range), p(point) {}

    bool valid() const { return have_info; }
    const Angle& point() const { return p; }
    const Angle_Range& range() const { return r; }

    void set(const Angle_Range& range, const Angle& point) {
        have_info = true;
        r = range;
        p = point;
    }
    // All three arguments are angles, so the compiler cannot catch a swapped order: the bounds
    // come first, the best angle last.
    void set(const Angle& min, const Angle& max, const Angle& point) {
        set(Angle_Range(min, max), point);
    }
    void set(const Angle_Info& info) { *this = info; }
    void reset() { have_info = false; }
};

// A scalar estimate: the guaranteed interval and the best value.
class Double_Info {
private:
    bool have_info;
    Double_Range r;
    double p;

public:
    // The interval from 0 to 0 is a placeholder; only valid() tells it from a value known to be
    // exactly zero.
    Double_Info() : have_info(false), r(0.0, 0.0), p(0.0) {}
    Double_Info(const Double_Range& range, double point) : have_info(true), r(range), p(point) {}

    bool valid() const { return have_info; }
    double point() const { return p; }
    const Double_Range& range() const { return r; }

    void set(const Double_Range& range, double point) {
        have_info = true;
        r = range;
        p = point;
    }
    void set(double min, double max, double point) { set(Double_Range(min, max), point); }
    void set(const Double_Info& info) { *this = info; }
    void reset() { have_info = false; }
};

// A yes/no fact that may be unknown.
class Bool_Info {
private:
    bool have_info;
    bool value;

public:
    Bool_Info() : have_info(false), value(false) {}

    bool valid() const { return have_info; }
    // This ignores the validity flag: a fact never set reads as false, and one set to true and
    // then reset still reads as true. Test valid() before relying on it.
    operator bool() const { return value; }
    // Assigning false also makes the fact known; only reset() makes it unknown again.
    Bool_Info& operator=(bool v) {
        value = v;
        have_info = true;
        return *this;
    }
    void reset() { have_info = false; }
};

// The agent's view width, if known.
class View_Width_Info {
private:
    bool have_info;
    View_Width view_width;

public:
    View_Width_Info() : have_info(false), view_width(View_Width::Unknown) {}

    bool valid() const { return have_info; }
    View_Width width() const { return view_width; }
    // Any width passed in counts as known, even View_Width::Unknown, so update_view_mode() filters
    // that value out before calling.
    void set(View_Width w) {
        have_info = true;
        view_width = w;
    }
    void reset() { have_info = false; }
};

// The agent's view quality, if known.
class View_Quality_Info {
private:
    bool have_info;
    View_Quality view_quality;

public:
    View_Quality_Info() : have_info(false), view_quality(View_Quality::Unknown) {}

    bool valid() const { return have_info; }
    View_Quality quality() const { return view_quality; }
    // As with the width, Unknown would be stored as a valid quality, so the caller has to filter
    // it out.
    void set(View_Quality q) {
        have_info = true;
        view_quality = q;
    }
    void reset() { have_info = false; }
};
