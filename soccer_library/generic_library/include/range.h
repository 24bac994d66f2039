// Closed intervals with interval arithmetic.
#pragma once

#include "angle.h"

// A closed interval [minimum, maximum].  Nothing keeps minimum <= maximum:
// an empty interval is representable and reports itself not valid().
template <class T>
class Basic_Range {
protected:
    T minimum;
    T maximum;

public:
    Basic_Range() : minimum(), maximum() {}
    Basic_Range(const T& min, const T& max) : minimum(min), maximum(max) {}
    Basic_Range(const Basic_Range& r) = default;
    Basic_Range& operator=(const Basic_Range& r) = default;

    Basic_Range& set(const T& min, const T& max) {
        minimum = min;
        maximum = max;
        return *this;
    }

    const T& min() const { return minimum; }
    const T& max() const { return maximum; }
    T median() const { return static_cast<T>((minimum + maximum) * 0.5); }
    T width() const { return maximum - minimum; }

    bool valid() const { return minimum <= maximum; }

    // Strictly inside the interval widened by eps on both sides.
    bool in_range(const T& v, const T& eps = T()) const {
        return minimum - eps < v && v < maximum + eps;
    }

    // r with each of its ends clamped into this interval.
    Basic_Range clip(const Basic_Range& r) const {
        T low = r.minimum;
        if (r.minimum > maximum) {
            low = maximum;
        } else if (r.minimum < minimum) {
            low = minimum;
        }
        T high = r.maximum;
        if (r.maximum < minimum) {
            high = minimum;
        } else if (r.maximum > maximum) {
            high = maximum;
        }
        return Basic_Range(low, high);
    }

    Basic_Range operator+(const T& v) const { return Basic_Range(minimum + v, maximum + v); }
    Basic_Range operator-(const T& v) const { return Basic_Range(minimum - v, maximum - v); }
    Basic_Range& operator+=(const T& v) {
        minimum += v;
        maximum += v;
        return *this;
    }
    Basic_Range& operator-=(const T& v) {
        minimum -= v;
        maximum -= v;
        return *this;
    }

    // Interval sum: every a + b with a in this and b in r.
    Basic_Range operator+(const Basic_Range& r) const {
        return Basic_Range(minimum + r.minimum, maximum + r.maximum);
    }
    // Interval difference: every a - b with a in this and b in r.
    Basic_Range operator-(const Basic_Range& r) const {
        return Basic_Range(minimum - r.maximum, maximum - r.minimum);
    }
    Basic_Range& operator+=(const Basic_Range& r) { return *this = *this + r; }
    Basic_Range& operator-=(const Basic_Range& r) { return *this = *this - r; }

    // Intersection; the result may be not valid().
    Basic_Range operator&(const Basic_Range& r) const {
        return Basic_Range(minimum < r.minimum ? r.minimum : minimum,
                           r.maximum < maximum ? r.maximum : maximum);
    }
    Basic_Range& operator&=(const Basic_Range& r) { return *this = *this & r; }

    // Smallest interval enclosing both.
    Basic_Range operator|(const Basic_Range& r) const {
        return Basic_Range(r.minimum < minimum ? r.minimum : minimum,
                           maximum < r.maximum ? r.maximum : maximum);
    }
    Basic_Range& operator|=(const Basic_Range& r) { return *this = *this | r; }
};

// Angles need the division form of the midpoint.
template <>
inline Angle Basic_Range<Angle>::median() const {
    return (minimum + maximum) / 2.0;
}

using Double_Range = Basic_Range<double>;
using Int_Range = Basic_Range<int>;
using Long_Range = Basic_Range<long>;
using Unsigned_Int_Range = Basic_Range<unsigned int>;
using Unsigned_Long_Range = Basic_Range<unsigned long>;
using Angle_Range = Basic_Range<Angle>;

extern template class Basic_Range<double>;
extern template class Basic_Range<int>;
extern template class Basic_Range<long>;
extern template class Basic_Range<unsigned int>;
extern template class Basic_Range<unsigned long>;
extern template class Basic_Range<Angle>;
