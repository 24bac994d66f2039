// Mathematical constants shared by the geometry types.
#pragma once

// Constants missing from the C mathematics library's portable interface.
struct Math_Extention {
    static constexpr double PI = 3.141592653589793;
};
