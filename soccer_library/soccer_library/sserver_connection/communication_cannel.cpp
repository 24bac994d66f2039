#include "communication_cannel.h"

// The one instantiation the agent uses is compiled here.
template class Communication_Cannel<UDP_Connection>;
