#pragma once
// The configuration records and run-time records the combat rules read.
#include "combat/RecordsShim.h"
