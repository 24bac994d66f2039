/*
 * Instantiates the Basic_Range template explicitly for the numeric types and Angle.
 */
#include "range.h"

template class Basic_Range<double>;
template class Basic_Range<int>;
template class Basic_Range<long>;
template class Basic_Range<unsigned int>;
template class Basic_Range<unsigned long>;
template class Basic_Range<Angle>;
