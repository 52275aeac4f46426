#pragma once
// The passive sums live with the run operations that use them.
#include "core/state/PassiveSums.h"
